#pragma once

namespace vantrel::drawing {

// What a drawing shows in place of these entities while the module is not loaded. Stored drawings carry each text
// as it stands: the two differ only in the blank before the first bar.
inline constexpr const wchar_t* kNoticeB =
    L"VANTRELSTRUCTURE| To disable this dialog from appearing | set PROXYNOTICE to 0. | Drawings created with "
    L"Vantrel Structure can | be viewed in plain AutoCAD by loading | an Object Enabler(Velmarix.dbx)";
inline constexpr const wchar_t* kNoticeC =
    L"VANTRELSTRUCTURE | To disable this dialog from appearing | set PROXYNOTICE to 0. | Drawings created with "
    L"Vantrel Structure can | be viewed in plain AutoCAD by loading | an Object Enabler(Velmarix.dbx)";

}  // namespace vantrel::drawing
