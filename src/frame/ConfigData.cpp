/*
 * Parses a tab-separated text into rows of named cells and answers lookups through an index. The
 * constructor does all the parsing: it cuts the text into lines, splits each into cells, and
 * records every row number under its column and cell text. Lookups take their candidates from that
 * index and check them against the whole query. Nothing changes the rows afterwards, so the row
 * pointers handed out stay good while the table lives.
 */
#include "frame/ConfigData.h"

#include <set>

#include "engine/Log.h"

namespace {

std::string_view withoutTrailingCRs(std::string_view text) {
    while (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    return text;
}

// Always gives at least one piece, so the constructor may read lines[0] even for an empty text. A
// text ending in a line feed gives a last empty piece: "a\nb\n" becomes "a", "b" and "".
std::vector<std::string_view> cutAtLineFeeds(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t lf = text.find('\n', start);
        if (lf == std::string_view::npos) {
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, lf - start));
        start = lf + 1;
    }
}

}  // namespace

ConfigData::ConfigData(std::string_view text, std::string fileName) : fileName_(std::move(fileName)) {
    const auto lines = cutAtLineFeeds(text);
    header_ = Split(lines[0], "\t");
    if (lines.size() < 3) return;

    // A repeated column name would make a row's cells ambiguous: such a table yields no rows.
    const std::set<std::string_view> distinct(header_.begin(), header_.end());
    if (distinct.size() != header_.size()) {
        reportLine(0);
        engine::Log::error("ConfigData: " + fileName_ + " repeats a column name in its header; no rows were read");
        return;
    }

    for (std::size_t i = 2; i < lines.size(); ++i) {
        if (lines[i].empty()) {
            // The empty piece after a final line feed is normal and passes silently; an empty line
            // elsewhere is reported and skipped.
            if (i != lines.size() - 1) reportLine(i);
            continue;
        }
        auto cells = Split(lines[i], "\t");
        // A wrong cell count stops the reading; the rows before this line stay usable.
        if (cells.size() != header_.size()) {
            reportLine(i);
            return;
        }
        // The row is appended only after its cells are indexed, so the current size is the
        // position it will get.
        const auto index = static_cast<std::uint32_t>(rows_.size());
        ConfigRow row;
        for (std::size_t j = 0; j < header_.size(); ++j) {
            // The index must read the cell before the next statement moves its text into the row.
            byColumn_[header_[j]][cells[j]].push_back(index);
            row.emplace(header_[j], std::move(cells[j]));
        }
        rows_.push_back(std::move(row));
        allRows_.push_back(index);
    }
}

void ConfigData::reportLine(std::size_t line) const {
    engine::Log::error("txt File error:" + fileName_ + " line:" + std::to_string(line));
}

const ConfigRow* ConfigData::getLine(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= rows_.size()) return nullptr;
    return &rows_[static_cast<std::size_t>(index)];
}

const ConfigData::RowIndices* ConfigData::candidates(const ConfigRow& query) const {
    if (query.empty()) return &allRows_;
    // The query is a sorted map, so its first column is the smallest name and not the one written
    // first: for ID and Type it is ID.
    const auto column = byColumn_.find(query.begin()->first);
    if (column == byColumn_.end()) return nullptr;
    const auto cell = column->second.find(query.begin()->second);
    return cell == column->second.end() ? nullptr : &cell->second;
}

bool ConfigData::matches(const ConfigRow& row, const ConfigRow& query) {
    for (const auto& [column, text] : query) {
        const auto cell = row.find(column);
        if (cell == row.end() || cell->second != text) return false;
    }
    return true;
}

// Candidates are in file order, so the earliest matching row wins when several fit.
const ConfigRow* ConfigData::findOne(const ConfigRow& query) const {
    if (const RowIndices* rows = candidates(query))
        for (std::uint32_t i : *rows)
            if (matches(rows_[i], query)) return &rows_[i];
    return nullptr;
}

std::vector<const ConfigRow*> ConfigData::findAll(const ConfigRow& query) const {
    std::vector<const ConfigRow*> found;
    if (const RowIndices* rows = candidates(query))
        for (std::uint32_t i : *rows)
            if (matches(rows_[i], query)) found.push_back(&rows_[i]);
    return found;
}

std::vector<std::string> ConfigData::Split(std::string_view text, std::string_view separators) {
    text = withoutTrailingCRs(text);
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (;;) {
        // Neighbouring separators give empty cells, so "a\t\tb" becomes "a", "" and "b" and the
        // columns keep their places. An empty text gives one empty piece.
        const std::size_t cut = text.find_first_of(separators, start);
        if (cut == std::string_view::npos) {
            pieces.emplace_back(text.substr(start));
            return pieces;
        }
        pieces.emplace_back(text.substr(start, cut - start));
        start = cut + 1;
    }
}
