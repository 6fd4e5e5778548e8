/*
 * Checks the plain functions behind the update engine without its DLL: reading a version file,
 * comparing two versions and splitting the browser's proxy setting into entries. Each works on
 * text or numbers passed in, so the tests need no server, registry or window and share no state.
 */
#include "components/wkup3260/BrowserProxy.h"
#include "components/wkup3260/VersionFile.h"

#include <gtest/gtest.h>

namespace {

// One text and what ParseVersionFile makes of it; version and page are compared only when valid is
// true.
struct VersionCase
{
    const char* text;
    bool valid;
    VersionNumber version;
    const char* page;
};

TEST(VersionFileTest, ParsesTheFileOrRefusesIt)
{
    // Parts left out count as 0, so 2.1 becomes {2, 1, 0, 0}, and 65535 is the largest part
    // allowed. A page that is refused leaves the file valid with an empty page, while a bad or
    // absent version refuses the whole file.
    const VersionCase cases[] = {
        {"version=1.0.0.241\npage=https://example.com/get\n",
         true,
         {1, 0, 0, 241},
         "https://example.com/get"},
        {"; a comment\r\n# another\r\nVERSION = 2.1\r\n", true, {2, 1, 0, 0}, ""},
        {"other=1\nversion=3\n", true, {3, 0, 0, 0}, ""},
        // Only a web address is taken as the page.
        {"version=1.1\npage=file:///c:/evil.exe\n", true, {1, 1, 0, 0}, ""},
        {"version=1.1\npage=http://a b/\n", true, {1, 1, 0, 0}, ""},
        {"version=1.1\npage=http:///path\n", true, {1, 1, 0, 0}, ""},
        {"page=https://example.com/\n", false, {}, ""},
        {"version=\n", false, {}, ""},
        {"version=1.2.3.4.5\n", false, {}, ""},
        {"version=1.65536\n", false, {}, ""},
        {"version=1..2\n", false, {}, ""},
        {"version=1.2a\n", false, {}, ""},
        {"<html>Not found</html>", false, {}, ""},
    };
    for (const VersionCase& c : cases) {
        VersionFile file;
        EXPECT_EQ(ParseVersionFile(c.text, file), c.valid) << c.text;
        if (c.valid) {
            EXPECT_EQ(file.version, c.version) << c.text;
            EXPECT_EQ(file.page, c.page) << c.text;
        }
    }
}

TEST(VersionFileTest, RefusesZeroBytesAndLargeFiles)
{
    VersionFile file;
    // The length 12 takes in the zero byte and the ".2" behind it. Without it the string would end
    // at the zero byte and read as a good "version=1".
    EXPECT_FALSE(ParseVersionFile(std::string("version=1\0.2", 12), file));
    // The version line adds ten bytes to a filling that alone reaches the limit, so size is the
    // only reason to refuse.
    EXPECT_FALSE(ParseVersionFile("version=1\n" + std::string(kMaxVersionFileBytes, ' '), file));
}

TEST(VersionFileTest, ComparesEveryPart)
{
    EXPECT_TRUE(IsNewerVersion({1, 0, 0, 241}, {1, 0, 0, 240}));
    // The first part that differs decides: 1 against 0 in second place outweighs the 9 and 999
    // after it.
    EXPECT_TRUE(IsNewerVersion({1, 1, 0, 0}, {1, 0, 9, 999}));
    EXPECT_FALSE(IsNewerVersion({1, 0, 0, 240}, {1, 0, 0, 240}));
    EXPECT_FALSE(IsNewerVersion({0, 9, 9, 9}, {1, 0, 0, 0}));
}

TEST(BrowserProxyTest, ReadsTheForms)
{
    std::vector<ProxyEntry> entries = ParseProxySettings(1, "proxy.local:3128", "<local>");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_TRUE(entries[0].enabled);
    EXPECT_EQ(entries[0].host, "proxy.local");
    EXPECT_EQ(entries[0].port, 3128);
    EXPECT_EQ(entries[0].bypass, "<local>");

    // The web's proxy comes first, whatever the order of the settings.
    entries = ParseProxySettings(0, "https=secure:443;ftp=files:21;http=web:8080", "");
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].host, "web");
    EXPECT_EQ(entries[0].port, 8080);
    EXPECT_FALSE(entries[0].enabled);
    EXPECT_EQ(entries[1].host, "secure");

    entries = ParseProxySettings(1, "noport", "");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].port, 80);

    // Refused in turn: port 0, a port above 65535, a port with a letter in it, an empty host and
    // an empty piece.
    EXPECT_TRUE(ParseProxySettings(1, "host:0;host:99999;host:12x;:80;;", "").empty());
    EXPECT_TRUE(ParseProxySettings(1, "", "").empty());
}

} // namespace
