#include "Class1.h"

namespace paginox {

void Class1::Event_Open() {}

bool Class1::_upchk_Action() {
    return false;
}

QString Class1::UpdateCheck(const QString&, const QString&, const QString&) {
    return {};
}

void Class1::kcheck(const QString&, const QString&, const QString&) {}

} // namespace paginox
