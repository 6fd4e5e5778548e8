#include "app/ErrorTexts.h"

#include <iterator>

namespace {

constexpr ErrorTextEntry kErrorTexts[] = {
    {static_cast<HRESULT>(0x800404C1L), 1333}, {static_cast<HRESULT>(0x800404C2L), 1300},
    {static_cast<HRESULT>(0x800404C3L), 1301}, {static_cast<HRESULT>(0x800404C4L), 1302},
    {static_cast<HRESULT>(0x800404C5L), 1303}, {static_cast<HRESULT>(0x800404C6L), 1304},
    {static_cast<HRESULT>(0x800404C7L), 1305}, {static_cast<HRESULT>(0x800404C8L), 1306},
    {static_cast<HRESULT>(0x800404C9L), 1307}, {static_cast<HRESULT>(0x800404CAL), 1308},
    {static_cast<HRESULT>(0x800404CBL), 1309}, {static_cast<HRESULT>(0x800404CCL), 1310},
    {static_cast<HRESULT>(0x800404CDL), 1311}, {static_cast<HRESULT>(0x800404CEL), 1312},
    {static_cast<HRESULT>(0x800404CFL), 1313}, {static_cast<HRESULT>(0x800404D0L), 1314},
    {static_cast<HRESULT>(0x800404D1L), 1315}, {static_cast<HRESULT>(0x800404D2L), 1316},
    {static_cast<HRESULT>(0x800404D3L), 1317}, {static_cast<HRESULT>(0x800404D4L), 1318},
    {static_cast<HRESULT>(0x800404D5L), 1319}, {static_cast<HRESULT>(0x800404D6L), 1320},
    {static_cast<HRESULT>(0x800404D7L), 1321}, {static_cast<HRESULT>(0x800404D8L), 1322},
    {static_cast<HRESULT>(0x800404D9L), 1323}, {static_cast<HRESULT>(0x800404DAL), 1324},
    {static_cast<HRESULT>(0x800404DBL), 1325}, {static_cast<HRESULT>(0x800404DCL), 1326},
    {static_cast<HRESULT>(0x800404DDL), 1327}, {static_cast<HRESULT>(0x800404DEL), 1328},
    {static_cast<HRESULT>(0x800404DFL), 1329}, {static_cast<HRESULT>(0x800404E0L), 1330},
    {static_cast<HRESULT>(0x800404E1L), 1331}, {static_cast<HRESULT>(0x800404E2L), 1332},
    {static_cast<HRESULT>(0x800404E3L), 1334}, {static_cast<HRESULT>(0x800404E4L), 1336},
    {static_cast<HRESULT>(0x800404E5L), 1335}, {static_cast<HRESULT>(0x800404E6L), 1358},
    {static_cast<HRESULT>(0x800404E7L), 1359}, {static_cast<HRESULT>(0x800404E8L), 1429},
    {static_cast<HRESULT>(0x800404E9L), 1430}, {static_cast<HRESULT>(0x800404EAL), 1360},
    {static_cast<HRESULT>(0x800404EBL), 1363}, {static_cast<HRESULT>(0x800404ECL), 1361},
    {static_cast<HRESULT>(0x800404EDL), 1362}, {static_cast<HRESULT>(0x800404EEL), 1364},
};

struct CodePair
{
    HRESULT player;
    HRESULT program;
};

constexpr CodePair kPlayerCodes[] = {
    {E_FAIL, static_cast<HRESULT>(0x80040381L)},
    {static_cast<HRESULT>(0x8004000BL), static_cast<HRESULT>(0x80040388L)},
};

} // namespace

UINT FindErrorStringId(HRESULT code)
{
    if (code == 0)
        return 0;
    for (const ErrorTextEntry& entry : kErrorTexts) {
        if (entry.code == code)
            return entry.stringId;
    }
    return 0;
}

HRESULT TranslatePlayerErrorCode(HRESULT code)
{
    for (const CodePair& pair : kPlayerCodes) {
        if (pair.player == code)
            return pair.program;
    }
    return code;
}

const ErrorTextEntry* GetErrorTextTable(size_t* count)
{
    if (count)
        *count = std::size(kErrorTexts);
    return kErrorTexts;
}
