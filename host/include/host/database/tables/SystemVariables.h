#pragma once

#include "host/Export.h"
#include "host/database/tables/ResultBuffer.h"

/// The host's system variables, by name without regard to letter case. "NOMUTT" is a 16-bit integer, 0 or 1, that
/// starts at 0.
///
/// `acedSetVar` answers RTNORM, RTERROR for a null or unknown name or a null value, and RTREJ for a value of another
/// type or out of range; a refused value leaves the variable as it was.
HOST_API int acedSetVar(const ACHAR* name, const resbuf* value);

/// Fills `value` (type and value, `rbnext` untouched); RTERROR for a null or unknown name or a null result.
HOST_API int acedGetVar(const ACHAR* name, resbuf* value);
