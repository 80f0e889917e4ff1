#pragma once

#include "host/system/CArchive.h"
#include "host/system/CObject.h"
#include "host/system/CString.h"
#include "vantrel/Export.h"

/// The value of one named variable of an expression: a number and a text. Only the number is archived.
class VANTREL_API CValue : public CObject {
    DECLARE_SERIAL(CValue)
public:
    CValue() = default;
    ~CValue() override = default;

    void Serialize(CArchive& ar) override;
    void AssertValid() const override {}
    void Dump(CDumpContext& dc) const override { (void)dc; }

    virtual void SetString(CString text) { m_text = text; }
    virtual void SetValue(double value) { m_value = value; }
    virtual double GetValue() { return m_value; }
    virtual CString GetString() { return m_text; }

private:
    double m_value = 0.0;
    CString m_text;
};
