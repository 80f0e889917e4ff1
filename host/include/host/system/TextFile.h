#pragma once

#include <cstdio>

#include "host/Export.h"

/// Opens a file as C's `fopen` does, with a wide path ('\' or '/' between folders) and a wide mode. A file opened
/// in text mode (no "b") without a ", ccs=" part reads and writes UTF-8 through the wide calls (`fgetws`,
/// `fputws`), whatever the process's locale, and a leading byte-order mark is skipped. ", ccs=UTF-8",
/// ", ccs=UTF-16LE" and ", ccs=UNICODE" (UTF-16LE) are understood. Null when the file cannot be opened. Opened
/// only for reading ("r" without "+"), it must be a regular file and opening never waits: a folder is refused with
/// `errno` EISDIR, a named pipe, device or socket with EINVAL.
HOST_API std::FILE* _wfopen(const wchar_t* path, const wchar_t* mode);
