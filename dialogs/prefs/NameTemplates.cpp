/*
 * Builds the templates for file names and CD names from the rows selected in a page's combo boxes.
 * The Build functions read the selected rows and pass them to the FromChoices functions, which
 * need no window and join the matching tokens with " - ". A row is used directly as an index, so
 * each combo box must list its entries in the order of the token table.
 */
#include "dialogs/prefs/NameTemplates.h"

#include "resources/dialogs/PrefsIds.h"

namespace {

constexpr char kSeparator[] = " - ";

constexpr const char* kFileNameTokens[] = {"[ALBUM]", "[ARTIST]", "[TRACKNAME]", "[TRACKNUM]"};
constexpr const char* kCdNameTokens[] = {"Untitled", "New CD", "[Date]"};

constexpr int kFileNameLists[kFileNameParts] = {IDC_NAMING_FILE1, IDC_NAMING_FILE2,
                                                IDC_NAMING_FILE3, IDC_NAMING_FILE4};
constexpr int kCdNameLists[kCdNameParts] = {IDC_NAMING_CD1, IDC_NAMING_CD2};

template <size_t Count, size_t Tokens>
std::string Join(const int (&choices)[Count], const char* const (&tokens)[Tokens], int none)
{
    std::string text;
    for (size_t i = 0; i < Count; ++i) {
        const int choice = choices[i];
        // Skips the "none" row, a box without a selection (CB_ERR, which is -1) and any row beyond
        // the table.
        if (choice == none || choice < 0 || static_cast<size_t>(choice) >= Tokens)
            continue;
        // The separator depends on the text so far, so skipped parts leave no stray one: file
        // choices none, 1, none, 2 give "[ARTIST] - [TRACKNAME]".
        if (i > 0 && !text.empty())
            text += kSeparator;
        text += tokens[choice];
    }
    return text;
}

template <size_t Count>
void ReadChoices(HWND page, const int (&lists)[Count], int (&choices)[Count])
{
    // The order of the list ids sets the order of the parts in the name.
    for (size_t i = 0; i < Count; ++i)
        choices[i] = static_cast<int>(SendDlgItemMessageA(page, lists[i], CB_GETCURSEL, 0, 0));
}

} // namespace

std::string FileNameTemplateFromChoices(const int (&choices)[kFileNameParts])
{
    return Join(choices, kFileNameTokens, kFileNameNone);
}

std::string CdNameTemplateFromChoices(const int (&choices)[kCdNameParts])
{
    return Join(choices, kCdNameTokens, kCdNameNone);
}

void BuildFileNameTemplate(HWND page, std::string& text)
{
    int choices[kFileNameParts] = {};
    ReadChoices(page, kFileNameLists, choices);
    // Replaces whatever the caller's string held; if no part is chosen, it ends up empty.
    text = FileNameTemplateFromChoices(choices);
}

void BuildCdNameTemplate(HWND page, std::string& text)
{
    int choices[kCdNameParts] = {};
    ReadChoices(page, kCdNameLists, choices);
    text = CdNameTemplateFromChoices(choices);
}
