#pragma once

#include <paginox/xmp_details.h>

#include <optional>
#include <string>
#include <vector>

namespace paginox {

// A font family as a person counts fonts: a document lists every face of each family it uses
// (and an interchange file every face of the families it lists), but which faces the text takes
// is not recorded, so the family is the unit of every count.

// Where the family's listed faces are on this machine.
enum class FamilyHere {
    Installed,       // every face installed
    PartlyInstalled, // some faces available, the others missing
    InPackage,       // in the "Document fonts" folder beside the file
    Missing,         // no face available
};

// The family's state on the machine that wrote the file, from its faces' recorded states.
enum class FamilyAtSender {
    Installed,       // every face was installed
    PartlyInstalled, // some were
    Substituted,     // none was, and none was recorded as missing
    Missing,         // none was, and one was missing
};

struct FontFamily {
    std::string name;
    // The faces as listed, each checked where the faces were. Empty for a family the file names
    // without listing its faces: then the family itself was looked up by its name.
    std::vector<FontUse> faces;
    // Absent until the faces were checked against this machine.
    std::optional<FamilyHere> here;
    // Absent where the file records no face's state at the sender.
    std::optional<FamilyAtSender> atSender;
};

// A family's stand-in among the faces: a FontUse with its family alone, no PostScript name and
// no face, for a family named but not listed. Checked as any face, it is looked up by family.
FontUse unlistedFamily(std::string family);

// Groups faces into families, in the order of each family's first face; faces of one family in
// two formats are one family. A face without a family is a family of its own, named by its
// PostScript name. Each family's states are taken from its faces' (see FamilyHere and
// FamilyAtSender).
std::vector<FontFamily> groupFontFamilies(const std::vector<FontUse>& faces);

// The faces of a family that are missing here (neither installed nor packaged).
std::vector<const FontUse*> missingFaces(const FontFamily& family);

// The faces of a family that were not installed at the sender.
std::vector<const FontUse*> facesNotInstalledAtSender(const FontFamily& family);

} // namespace paginox
