#pragma once

#include <string>
#include <vector>

#include "host/database/AcDbObject.h"
#include "host/database/tables/ResultBuffer.h"

class AcDbDatabase;

/// A chain of tagged values kept in a drawing. Each link's type is a group code of a text, a real, a 3-D point
/// or an 8-, 16-, 32- or 64-bit integer; object references and binary chunks are not kept.
class HOST_API AcDbXrecord : public AcDbObject {
public:
    ACRX_DECLARE_MEMBERS(AcDbXrecord);

    /// A copy of the chain, null when it is empty; the caller frees it with `acutRelRb`.
    Acad::ErrorStatus rbChain(resbuf** chain, AcDbDatabase* database = nullptr) const;
    /// Replaces the chain with a copy of the one given. `eInvalidInput`, the chain unchanged, when a link's type
    /// is not one that the record keeps or a text is null.
    Acad::ErrorStatus setFromRbChain(const resbuf& chain, AcDbDatabase* database = nullptr);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
    struct Item {
        short code = 0;
        double reals[3] = {0.0, 0.0, 0.0};
        Adesk::Int64 integer = 0;
        std::wstring text;
    };
    std::vector<Item> items_;
};
