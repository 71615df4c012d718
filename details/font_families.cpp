/*
 * Groups a document's fonts into families and sums up each family twice: how far its faces are
 * available here, and how far they were at the sender. The fonts need their installed and packaged
 * answers before they are grouped, since the families hold copies. An entry that names only a
 * family counts towards what is here but is not listed among the faces.
 */
#include <paginox/font_families.h>

#include <paginox/font_lookup.h>

#include <algorithm>
#include <unordered_map>

namespace paginox {

namespace {

bool standsForFamily(const FontUse& font) {
    return font.name.empty() && font.face.empty() && !font.family.empty();
}

bool isAvailable(const FontUse* font) {
    return font->installed == true || font->packaged == true;
}

std::optional<FamilyHere> hereOf(const FontFamily& family, const FontUse* standIn) {
    std::vector<const FontUse*> faces;
    for (const FontUse& face : family.faces)
        faces.push_back(&face);
    if (standIn)
        faces.push_back(standIn);
    // One unchecked face leaves the whole family without an answer, as does having no faces at
    // all.
    if (faces.empty() ||
        std::any_of(faces.begin(), faces.end(), [](auto* face) { return !face->installed; }))
        return std::nullopt;
    // The package holds the faces the document uses, not every face of its families.
    if (std::any_of(faces.begin(), faces.end(), [](auto* face) { return face->packaged == true; }))
        return FamilyHere::InPackage;
    // No face is packaged by now, so this counts the installed ones: 2 of 3 give PartlyInstalled,
    // 3 of 3 Installed.
    const auto available = std::count_if(faces.begin(), faces.end(), isAvailable);
    if (available == 0)
        return FamilyHere::Missing;
    return std::size_t(available) == faces.size() ? FamilyHere::Installed
                                                  : FamilyHere::PartlyInstalled;
}

std::optional<FamilyAtSender> atSenderOf(const FontFamily& family) {
    int recorded = 0;
    int installed = 0;
    bool missing = false;
    for (const FontUse& face : family.faces) {
        // Faces without a record count neither for nor against: one installed and one unrecorded
        // still give Installed.
        if (!face.atSender)
            continue;
        ++recorded;
        installed += *face.atSender == FontAtSender::Installed;
        missing = missing || *face.atSender == FontAtSender::Missing;
    }
    if (recorded == 0)
        return std::nullopt;
    if (installed == recorded)
        return FamilyAtSender::Installed;
    if (installed > 0)
        return FamilyAtSender::PartlyInstalled;
    // No recorded face was installed here, and a single missing one outweighs any number of
    // substituted ones.
    return missing ? FamilyAtSender::Missing : FamilyAtSender::Substituted;
}

} // namespace

// With name and face left empty, the result is what standsForFamily recognises.
FontUse unlistedFamily(std::string family) {
    FontUse font;
    font.family = std::move(family);
    return font;
}

std::vector<FontFamily> groupFontFamilies(const std::vector<FontUse>& faces) {
    std::vector<FontFamily> families;
    std::vector<const FontUse*> standIns;
    std::unordered_map<std::string, std::size_t> indexOf;
    for (const FontUse& face : faces) {
        const std::string& name = face.family.empty() ? face.name : face.family;
        // Gives a new name the index its family is about to get; for a known name emplace changes
        // nothing and returns the earlier index.
        const auto [at, added] = indexOf.emplace(name, families.size());
        if (added) {
            families.push_back({name, {}, std::nullopt, std::nullopt});
            standIns.push_back(nullptr);
        }
        if (standsForFamily(face))
            standIns[at->second] = &face;
        else
            families[at->second].faces.push_back(face);
    }
    // Waits until all fonts are grouped, as a family's faces may lie anywhere in the list.
    for (std::size_t i = 0; i < families.size(); ++i) {
        families[i].here = hereOf(families[i], standIns[i]);
        families[i].atSender = atSenderOf(families[i]);
    }
    return families;
}

// The pointers lead into family.faces, so the family must outlive them unchanged.
std::vector<const FontUse*> missingFaces(const FontFamily& family) {
    std::vector<const FontUse*> missing;
    for (const FontUse& face : family.faces)
        if (isMissing(face))
            missing.push_back(&face);
    return missing;
}

std::vector<const FontUse*> facesNotInstalledAtSender(const FontFamily& family) {
    std::vector<const FontUse*> others;
    // A face with no record of the sender is left out, since nothing says it was absent there.
    for (const FontUse& face : family.faces)
        if (face.atSender && *face.atSender != FontAtSender::Installed)
            others.push_back(&face);
    return others;
}

} // namespace paginox
