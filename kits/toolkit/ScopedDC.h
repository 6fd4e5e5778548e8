// Guards that select a drawing attribute into a CVLDC and put the previous one
// back when they end. A null DC makes them do nothing; they nest.
#pragma once

#include "kits/toolkit/DC.h"
#include "kits/toolkit/Gdi.h"

template <typename Value, Value (CVLDC::*Select)(Value)> class CScopedDCAttribute
{
public:
    CScopedDCAttribute(CVLDC* dc, Value value) : m_dc(dc)
    {
        if (m_dc)
            m_previous = (m_dc->*Select)(value);
    }
    CScopedDCAttribute(const CScopedDCAttribute&) = delete;
    CScopedDCAttribute& operator=(const CScopedDCAttribute&) = delete;
    ~CScopedDCAttribute()
    {
        if (m_dc)
            (m_dc->*Select)(m_previous);
    }

private:
    CVLDC* m_dc;
    Value m_previous{};
};

using CScopedPen = CScopedDCAttribute<HPEN, &CVLDC::SetPen>;
using CScopedBrush = CScopedDCAttribute<HBRUSH, &CVLDC::SetBrush>;
using CScopedFont = CScopedDCAttribute<HFONT, &CVLDC::SetFont>;
using CScopedTextColor = CScopedDCAttribute<CVLColor, &CVLDC::SetTextFgColor>;
using CScopedBkMode = CScopedDCAttribute<int, &CVLDC::SetBackgroundMode>;
