/*
 * Opens a library table, or creates it when its file is missing, and turns the definition's field
 * and tag names into pointers kept by position, so that callers work with the index constants
 * alone. OpenOrCreate fills both lists; the other methods look handles up in them. Position 0 of
 * each list is the id field and the id order, which CurrentId and SeekId rely on. Reads and writes
 * act on the current record, so a caller positions the table first.
 */
#include "library/db/BoundTable.h"

#include "kits/xbase/Status.h"
#include "kits/xbase/Text.h"

int CBoundTable::OpenOrCreate(const std::string& folder, LibraryTable which, bool& created)
{
    created = false;
    m_which = which;
    const LibraryTableDefinition& definition = TableDefinition(which);
    std::string path = folder + definition.file;
    int status = xbase::Table::Open(path, definition.tags, m_table);
    if (status == xbase::kErrNotFound) {
        status = xbase::Table::Create(path, definition.fields, definition.tags, m_table);
        created = status == xbase::kOk;
    }
    if (status != xbase::kOk) {
        m_table.reset();
        return status;
    }
    m_fields.clear();
    m_tags.clear();
    // An unnamed field still takes a slot, as nullptr, so that the fields after it keep the
    // positions their constants name.
    for (const char* name : definition.boundFields)
        m_fields.push_back(name ? m_table->GetField(name) : nullptr);
    for (const char* name : definition.boundTags)
        m_tags.push_back(m_table->GetTag(name));
    // Only a field that has a name must exist; the null slots are left out of the check.
    for (size_t i = 0; i < definition.boundFields.size(); ++i) {
        if (definition.boundFields[i] && !m_fields[i]) {
            m_table.reset();
            return xbase::kErrField; // a table of another build
        }
    }
    return xbase::kOk;
}

int CBoundTable::Close()
{
    int status = m_table ? m_table->Close() : xbase::kOk;
    m_table.reset();
    return status;
}

// Compares names, types and widths in the defined order, so the same fields in another order do
// not pass. An ORDER of width 2 in kPlaytrax passes, as OpenTables widens it after opening.
bool CBoundTable::HasCurrentFields(const std::string& folder, LibraryTable which)
{
    const LibraryTableDefinition& definition = TableDefinition(which);
    std::unique_ptr<xbase::Table> table;
    if (xbase::Table::Open(folder + definition.file, {}, table) != xbase::kOk)
        return false;
    xbase::FieldList fields = table->Fields();
    table->Close();
    if (fields.size() != definition.fields.size())
        return false;
    for (size_t i = 0; i < fields.size(); ++i) {
        const xbase::FieldDef& have = fields[i];
        const xbase::FieldDef& want = definition.fields[i];
        // The two-digit ORDER of older entry tables is widened at open.
        bool narrowOrder = which == kPlaytrax && have.name == "ORDER" && have.width == 2;
        if (have.name != want.name || have.type != want.type ||
            (have.width != want.width && !narrowOrder))
            return false;
    }
    return true;
}

xbase::Field* CBoundTable::Field(int index) const
{
    return index >= 0 && index < static_cast<int>(m_fields.size()) ? m_fields[index] : nullptr;
}

xbase::Tag* CBoundTable::Tag(int index) const
{
    return index >= 0 && index < static_cast<int>(m_tags.size()) ? m_tags[index] : nullptr;
}

bool CBoundTable::IsMemo(int index) const
{
    xbase::Field* field = Field(index);
    return field && field->Type() == 'M';
}

int CBoundTable::CurrentId() const
{
    if (!m_table || m_table->RecNo() == 0)
        return -1;
    return static_cast<int>(m_fields[0]->Long());
}

bool CBoundTable::SeekId(int id, bool keepOrder)
{
    if (!m_table || id < 0)
        return false;
    // When the record is already current nothing moves and the selected order stays, with or
    // without keepOrder. A caller that depends on ID order selects it first, as FindCDByCDID does.
    if (CurrentId() == id)
        return true;
    if (keepOrder)
        return m_table->GoToKey(*m_tags[0], static_cast<double>(id)) == xbase::kOk;
    m_table->SelectTag(m_tags[0]);
    return m_table->SeekDouble(id) == xbase::kOk;
}

std::string CBoundTable::Text(int field) const
{
    xbase::Field* handle = Field(field);
    if (!handle)
        return std::string();
    return handle->Type() == 'M' ? handle->MemoStr() : handle->Str();
}

bool CBoundTable::SetText(int field, const std::string& text)
{
    xbase::Field* handle = Field(field);
    if (!handle)
        return false;
    int status = handle->Type() == 'M' ? handle->MemoAssign(text) : handle->Assign(text);
    // An overflow counts as written, so what the field holds afterwards can differ from the text
    // given; SetCDField reads it back for this reason.
    return status == xbase::kOk || status == xbase::kErrOverflow;
}

bool CBoundTable::SetNumber(int field, long long value)
{
    xbase::Field* handle = Field(field);
    if (!handle)
        return false;
    int status = handle->AssignLong(value);
    return status == xbase::kOk || status == xbase::kErrOverflow;
}

std::string CBoundTable::OrderKey() const
{
    xbase::Tag* tag = m_table ? m_table->SelectedTag() : nullptr;
    // Without a selected order the key is empty for each record, and FindCDByTOC then decides by
    // record number.
    return tag ? tag->KeyOf(m_table->RecordData()) : std::string();
}
