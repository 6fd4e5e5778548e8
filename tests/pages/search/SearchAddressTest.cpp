// The search address and the partners it goes to.
#include <gtest/gtest.h>

#include "pages/search/SearchPartners.h"

TEST(SearchAddress, EscapesEveryByteButLettersAndDigitsWithinItsLimit)
{
    struct Case
    {
        const char* text;
        size_t limit;
        const char* escaped;
    };
    const Case cases[] = {
        {"rock & roll", 256, "rock%20%26%20roll"},
        {"AZaz09", 256, "AZaz09"},
        {"a/b?c=d", 256, "a%2Fb%3Fc%3Dd"},
        {"\xE9t\xE9", 256, "%E9t%E9"},
        // "ab" needs 3 places with its terminator; the 3rd byte would leave too few.
        {"abc", 3, "ab"},
        // An encoded byte needs 4 places: none fits after "a" in 4.
        {"a b", 4, "a"},
        {"a b", 5, "a%20"},
        {"", 256, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EscapeUrl(c.text, c.limit), c.escaped) << c.text << " in " << c.limit;
}

TEST(SearchAddress, IsTheServiceWithThePartnerAndTheEscapedText)
{
    EXPECT_EQ(BuildSearchUrl("http://127.0.0.1:8080/", "cantaro", "rock & roll"),
              "http://127.0.0.1:8080/invoke/vellsearch?part=cantaro&pv=1234&sv=1.0.0.240"
              "&l=en, *&lid=1033&s=rock%20%26%20roll");
    EXPECT_EQ(BuildSearchUrl("", "cantaro", "x"), "") << "a service without an address";
}

TEST(SearchPartners, AreReadFromTheirKeysWithTheDefaultSelected)
{
    const char* key = "Software\\CantaroTest\\Search";
    RegDeleteTreeA(HKEY_CURRENT_USER, key);
    SearchPartners none = ReadSearchPartners(HKEY_CURRENT_USER, key);
    EXPECT_TRUE(none.partners.empty()) << "missing keys leave no partners";

    HKEY created = nullptr;
    for (const char* partner : {"p1|First", "p2|Second|unused", "p3"}) {
        const std::string path = std::string(key) + "\\Partners\\" + partner;
        ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, path.c_str(), &created), ERROR_SUCCESS);
        RegCloseKey(created);
    }
    ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, (std::string(key) + "\\Default").c_str(), &created),
              ERROR_SUCCESS);
    RegSetValueExA(created, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>("Second"), 7);
    RegCloseKey(created);

    SearchPartners read = ReadSearchPartners(HKEY_CURRENT_USER, key);
    ASSERT_EQ(read.partners.size(), 3u);
    EXPECT_EQ(read.partners[1].partId, "p2");
    EXPECT_EQ(read.partners[1].name, "Second");
    EXPECT_EQ(read.partners[1].logoFile, "Second.dat");
    EXPECT_EQ(read.partners[2].name, "");
    EXPECT_EQ(read.selected, 1);

    RegSetValueA(HKEY_CURRENT_USER, (std::string(key) + "\\Default").c_str(), REG_SZ, "second", 6);
    EXPECT_EQ(ReadSearchPartners(HKEY_CURRENT_USER, key).selected, 0)
        << "names compare exactly; no match selects the first";
    RegDeleteTreeA(HKEY_CURRENT_USER, key);
}
