#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace paginox::testing {

// An entry of a zip package a test writes with libzip.
struct PackageEntry {
    std::string name;
    std::string bytes;
    bool stored = false;    // else deflated
    bool encrypted = false; // AES-256 with a password the readers do not have
};

// An IDML package's mimetype, its first entry, stored.
inline constexpr char idmlMimetype[] = "application/vnd.adobe.indesign-idml-package";

// Writes the entries, in order, as a zip package at path.
void writePackage(const std::filesystem::path& path, const std::vector<PackageEntry>& entries);

// The designmap.xml of a package that the given release exported.
std::string designmapOf(const std::string& product, const std::string& readerVersion = "6.0");

// Writes bytes to path.
void writeFile(const std::filesystem::path& path, const std::string& bytes);

} // namespace paginox::testing
