#pragma once

// The proxy notices of the grid classes: application, product, company and the maker's web address, each quoted.
#define VANTREL_GRID_WEB_ADDRESS L""
#define VANTREL_GRID_NOTICE(APP, PRODUCT, COMPANY) \
    L"\"" APP L"\" \"" PRODUCT L"\" \"" COMPANY L"\" \"" L"|WEB Address:      " VANTREL_GRID_WEB_ADDRESS L"\""
