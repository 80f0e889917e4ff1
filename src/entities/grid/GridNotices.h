#pragma once

// The proxy notices of the grid classes: application, product, company and the maker's web address, each quoted.
#define VANTREL_GRID_WEB_ADDRESS L""
#define VANTREL_GRID_NOTICE(APP, PRODUCT, COMPANY) \
    L"\"" APP L"\" \"|Product Desc:     " PRODUCT L"\" \"|Company:          " COMPANY L"\" \"|WEB Address:      " \
        VANTREL_GRID_WEB_ADDRESS L"\""
