#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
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
    // A row matches when each query column holds exactly the query's text; a column the table
    // lacks matches no row. An empty query matches every row. A lookup walks only the rows that
    // hold the first query column's text.
    const ConfigRow* findOne(const ConfigRow& query) const;
    std::vector<const ConfigRow*> findAll(const ConfigRow& query) const;
    // Removes the trailing CRs, then cuts at every one of the separator characters.
    static std::vector<std::string> Split(std::string_view text, std::string_view separators);
    // Kept for the tables' interface; it does nothing.
    void Append(GameConfigData&) {}

private:
    using RowIndices = std::vector<std::uint32_t>;

    // The rows that may match, in file order: those holding the first query column's text, or
    // null when none can.
    const RowIndices* candidates(const ConfigRow& query) const;
    static bool matches(const ConfigRow& row, const ConfigRow& query);
    void reportLine(std::size_t line) const;

    std::string fileName_;
    std::vector<std::string> header_;
    std::vector<ConfigRow> rows_;
    RowIndices allRows_;
    // Column name to cell text to the rows that hold it.
    std::map<std::string, std::unordered_map<std::string, RowIndices>, std::less<>> byColumn_;
};
