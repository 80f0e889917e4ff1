#include <cstdio>
#include <vector>

#include "host/database/AcDbDwgFiler.h"
#include "host/system/CommandLine.h"
#include "host/system/Modules.h"
#include "host/system/TextFile.h"
#include "utility/Internal.h"

namespace {

// A line longer than this comes back in pieces of at most this many characters, each read as a line of its own;
// stored data files rely on it.
constexpr int kPieceLength = 355;

using LoadManagedDllFunction = int (*)(const wchar_t*);

/// Every piece of the file as `fgetws` reads it; false when the path is empty or the file cannot be opened.
bool readPieces(const CString& path, std::vector<CString>& pieces) {
    if (path.IsEmpty()) return false;
    std::FILE* file = _wfopen(path, L"r");
    if (file == nullptr) return false;
    wchar_t buffer[kPieceLength + 1];
    while (std::fgetws(buffer, kPieceLength + 1, file) != nullptr) pieces.emplace_back(buffer);
    std::fclose(file);
    return true;
}

/// The numbers of one piece: a token counts only when a blank ends it.
AcGeDoubleArray rowOf(const CString& piece) {
    AcGeDoubleArray row;
    CString token;
    for (int i = 0; i < piece.GetLength(); ++i) {
        if (piece[i] != L' ') {
            token += piece[i];
            continue;
        }
        if (!token.IsEmpty()) row.append(_wtof(token));
        token.Empty();
    }
    return row;
}

}  // namespace

int zorvUtils::read_registry_string(HKEY root, const wchar_t* subKey, const wchar_t* name, wchar_t* buffer,
                                    unsigned int capacity) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, subKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return 0;
    DWORD type = REG_NONE, size = 0;
    std::vector<wchar_t> text;
    bool read = RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) == ERROR_SUCCESS && type == REG_SZ;
    if (read) {
        text.assign(size / sizeof(wchar_t) + 1, L'\0');
        read =
            RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &size) == ERROR_SUCCESS;
    }
    RegCloseKey(key);
    if (!read || buffer == nullptr) return 0;
    const std::size_t length = std::wcslen(text.data());
    if (length + 1 > capacity) return 0;
    std::wmemcpy(buffer, text.data(), length + 1);
    return length > 0 ? 1 : 0;
}

int zorvUtils::write_registry_string(HKEY root, const wchar_t* subKey, const wchar_t* name, const wchar_t* text) {
    if (text == nullptr) return 0;
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, subKey, 0, KEY_WRITE, &key) != ERROR_SUCCESS) {
        wchar_t noClass[] = L"";
        if (RegCreateKeyExW(root, subKey, 0, noClass, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &key, nullptr) !=
            ERROR_SUCCESS) {
            return 0;
        }
    }
    const auto size = static_cast<DWORD>((std::wcslen(text) + 1) * sizeof(wchar_t));
    const LSTATUS status = RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), size);
    RegCloseKey(key);
    return status == ERROR_SUCCESS ? 1 : 0;
}

bool zorvUtils::LoadNetApp(CString path) {
    const HMODULE module = GetModuleHandleW(L"ACDBMGD.DLL");
    const FARPROC export_ = module == nullptr ? nullptr : GetProcAddress(module, "LoadManagedDll");
    if (export_ == nullptr) {
        acutPrintf(L"\nError in getting the function pointer to LoadManagedDll!");
        return false;
    }
    const auto load = reinterpret_cast<LoadManagedDllFunction>(export_);
    // The loader gets a copy of its own: the path is taken by value.
    if (load(path) == 0) return true;
    acutPrintf(L"\nError in loading the .NET DLL!");
    return false;
}

bool zorvUtils::ReadTextData(const CString& path, CStringArray& lines) {
    std::vector<CString> pieces;
    if (!readPieces(path, pieces)) return false;
    for (CString& piece : pieces) {
        piece.Trim(L" \t\r\n");
        if (!piece.IsEmpty()) lines.Add(piece);
    }
    return !lines.IsEmpty();
}

bool zorvUtils::ReadDataFile(AcArray<AcGeDoubleArray>& rows, const CString& path) {
    std::vector<CString> pieces;
    if (!readPieces(path, pieces)) return false;
    for (const CString& piece : pieces) {
        if (!piece.IsEmpty()) rows.append(rowOf(piece));
    }
    return true;
}

void zorvUtils::ReadPoints(AcGePoint3dArray& points, AcDbDwgFiler* filer) {
    points.removeAll();
    if (filer == nullptr) return;
    Adesk::UInt32 count = 0;
    if (filer->readUInt32(&count) != Acad::eOk) return;
    for (Adesk::UInt32 i = 0; i < count; ++i) {
        AcGePoint3d point;
        if (filer->readPoint3d(&point) != Acad::eOk) return;
        points.append(point);
    }
}

void zorvUtils::WritePoints(const AcGePoint3dArray& points, AcDbDwgFiler* filer) {
    if (filer == nullptr) return;
    filer->writeUInt32(static_cast<Adesk::UInt32>(points.length()));
    for (const AcGePoint3d& point : points) filer->writePoint3d(point);
}
