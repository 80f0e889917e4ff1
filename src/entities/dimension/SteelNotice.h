#pragma once

namespace vantrel {

/// What a drawing shows in place of a jig-time dimension or a feature while the module is not loaded.
inline constexpr const wchar_t* kSteelProxyNotice =
    L"VANTRELSTRUCTURE | To disable this dialog from appearing| set PROXYNOTICE to 0.| Drawings created with Vantrel "
    L"Steel can| be viewed in plain AutoCAD by loading| an Object Enabler (Velmarix.dbx)";

}  // namespace vantrel
