/*
 * Loads the line types of a file whose names match a wildcard pattern into the database's
 * line-type table. The file is located, read and parsed, and the matching records are built, all
 * before the table is opened for write. A bad file or a pattern without a match therefore leaves
 * the table unchanged.
 */
#include <dlfcn.h>

#include <filesystem>
#include <memory>

#include "database/tables/LinetypeFile.h"
#include "host/database/AcDbDatabase.h"
#include "host/database/AcDbOpen.h"
#include "host/database/tables/AcDbLinetypeTable.h"
#include "system/InputFile.h"

namespace {

// The host's own files lie in "support" beside the host library.
std::filesystem::path supportFolder() {
    Dl_info info{};
    // dladdr finds the library that contains this very function, and so the folder it was loaded
    // from.
    if (dladdr(reinterpret_cast<void*>(&supportFolder), &info) == 0 || info.dli_fname == nullptr) return {};
    return std::filesystem::path(info.dli_fname).parent_path() / "support";
}

std::filesystem::path findFile(const std::filesystem::path& name) {
    std::error_code error;
    // A name with a folder is taken as it is; a bare name is looked up in the current folder, then
    // in the support folder. If neither has it, the name comes back unchanged and opening it
    // reports the missing file.
    if (name.has_parent_path() || std::filesystem::is_regular_file(name, error)) return name;
    const std::filesystem::path supported = supportFolder() / name;
    return std::filesystem::is_regular_file(supported, error) ? supported : name;
}

std::unique_ptr<AcDbLinetypeTableRecord> recordOf(const host::LinetypeDefinition& definition) {
    auto record = std::make_unique<AcDbLinetypeTableRecord>();
    if (record->setName(definition.name.c_str()) != Acad::eOk) return nullptr;
    record->setComments(definition.comments.c_str());
    // The count has to be set first, because setDashLengthAt refuses an index beyond it.
    record->setNumDashes(static_cast<int>(definition.dashes.size()));
    for (std::size_t i = 0; i < definition.dashes.size(); ++i) {
        record->setDashLengthAt(static_cast<int>(i), definition.dashes[i]);
    }
    return record;
}

}  // namespace

Acad::ErrorStatus AcDbDatabase::loadLineTypeFile(const ACHAR* pattern, const ACHAR* fileName) {
    if (pattern == nullptr || fileName == nullptr || *fileName == L'\0') return Acad::eInvalidInput;
    host::InputFile file(findFile(fileName).string());
    if (file.failure() == host::InputFile::Failure::kMissing) return Acad::eFileNotFound;
    std::vector<std::uint8_t> bytes;
    if (!file.readAll(bytes)) return Acad::eFileAccessError;
    const auto definitions = host::parseLinetypeFile(std::string(bytes.begin(), bytes.end()));
    if (!definitions) return Acad::eDamagedFile;

    std::vector<std::unique_ptr<AcDbLinetypeTableRecord>> records;
    bool matched = false;
    for (const host::LinetypeDefinition& definition : *definitions) {
        if (!host::matchesWildcard(pattern, definition.name)) continue;
        matched = true;
        // A line type already in the database is kept, not redefined. It still counts as a match,
        // so loading it again succeeds.
        if (!linetypeIdByName(definition.name.c_str()).isNull()) continue;
        auto record = recordOf(definition);
        if (!record) return Acad::eDamagedFile;
        records.push_back(std::move(record));
    }
    if (!matched) return Acad::eKeyNotFound;

    AcDbObjectPointer<AcDbLinetypeTable> table(linetypeTableId(), AcDb::kForWrite);
    if (!table) return table.openStatus();
    for (auto& record : records) {
        // A file may define a name twice; the first definition counts.
        const ACHAR* name = nullptr;
        record->getName(name);
        if (table->has(name)) continue;
        // If adding fails, records added earlier in this loop stay in the table, and the
        // unique_ptrs free the rest.
        if (const Acad::ErrorStatus status = table->add(record.get()); status != Acad::eOk) return status;
        // Once added, the record belongs to the database, so the unique_ptr must let go of it
        // before it is closed.
        record.release()->close();
    }
    return Acad::eOk;
}
