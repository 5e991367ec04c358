#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

class GameConfigData;

// One row of a configuration table, or a query: column name to cell text.
using ConfigRow = std::map<std::string, std::string, std::less<>>;

// A tab-separated table: line 0 names the columns, line 1 is skipped, every later line is a row.
// Cells stay text; callers convert what they read.
class ConfigData {
public:
    // `fileName` is used only in error messages.
    ConfigData(std::string_view text, std::string fileName);

    const std::vector<ConfigRow>& getLines() const { return rows_; }
    // The row at the index, or null at or past the row count (and for a negative index).
    const ConfigRow* getLine(int index) const;
    // A row matches when each query column is missing from the table or holds exactly the text.
    const ConfigRow* findOne(const ConfigRow& query) const;
    std::vector<const ConfigRow*> findAll(const ConfigRow& query) const;
    // Removes the trailing CRs, then cuts at every one of the separator characters.
    static std::vector<std::string> Split(std::string_view text, std::string_view separators);
    // Kept for the tables' interface; it does nothing.
    void Append(GameConfigData&) {}

private:
    bool matches(const ConfigRow& row, const ConfigRow& query) const;
    void reportLine(std::size_t line) const;

    std::string fileName_;
    std::vector<std::string> header_;
    std::vector<ConfigRow> rows_;
};
