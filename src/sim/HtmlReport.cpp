#include "sim/HtmlReport.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace sim {
namespace {

struct Series {
    std::string name;
    std::string colour;
    std::vector<double> values;
};

std::string Format(const char* format, double v) {
    char text[64];
    std::snprintf(text, sizeof text, format, v);
    return text;
}

std::string Escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '&') out += "&amp;";
        else out += c;
    }
    return out;
}

// A line chart over the days; `band` (low, high) shades the space between two series.
std::string Chart(const std::string& title, const std::string& unit, const std::vector<Series>& lines,
                  const std::vector<Series>& band = {}) {
    constexpr double kW = 720, kH = 300, kLeft = 64, kRight = 16, kTop = 36, kBottom = 40;
    std::size_t days = 0;
    double top = 0;
    for (const auto* group : {&lines, &band})
        for (const auto& s : *group) {
            days = std::max(days, s.values.size());
            for (double v : s.values) top = std::max(top, v);
        }
    if (top <= 0) top = 1;
    top *= 1.08;
    const auto x = [&](std::size_t i) { return kLeft + (days > 1 ? (kW - kLeft - kRight) * i / double(days - 1) : 0); };
    const auto y = [&](double v) { return kTop + (kH - kTop - kBottom) * (1 - v / top); };

    std::ostringstream svg;
    svg << "<svg xmlns='http://www.w3.org/2000/svg' width='" << kW << "' height='" << kH << "' viewBox='0 0 " << kW
        << " " << kH << "' role='img'><title>" << Escape(title) << "</title>"
        << "<text x='" << kLeft << "' y='22' class='t'>" << Escape(title) << "</text>";
    for (int i = 0; i <= 4; ++i) {
        const double v = top * i / 4;
        svg << "<line x1='" << kLeft << "' x2='" << kW - kRight << "' y1='" << y(v) << "' y2='" << y(v)
            << "' class='g'/><text x='" << kLeft - 6 << "' y='" << y(v) + 4 << "' class='a' text-anchor='end'>"
            << Escape(unit == "$" ? "$" + Format(top < 10 ? "%.2f" : "%.0f", v)
                               : Format(top < 10 ? "%.2f" : "%.0f", v) + unit)
            << "</text>";
    }
    for (std::size_t i = 0; i < days; ++i)
        if (days <= 10 || i % ((days + 9) / 10) == 0 || i + 1 == days)
            svg << "<text x='" << x(i) << "' y='" << kH - kBottom + 18 << "' class='a' text-anchor='middle'>" << i + 1
                << "</text>";
    svg << "<text x='" << (kLeft + kW - kRight) / 2 << "' y='" << kH - 6 << "' class='a' text-anchor='middle'>day</text>";
    if (band.size() == 2 && !band[0].values.empty()) {
        svg << "<polygon fill='" << band[0].colour << "' fill-opacity='0.25' points='";
        for (std::size_t i = 0; i < band[1].values.size(); ++i) svg << x(i) << "," << y(band[1].values[i]) << " ";
        for (std::size_t i = band[0].values.size(); i-- > 0;) svg << x(i) << "," << y(band[0].values[i]) << " ";
        svg << "'/>";
    }
    double legend = kLeft + 8;
    for (const auto& s : lines) {
        svg << "<polyline fill='none' stroke='" << s.colour << "' stroke-width='2.5' points='";
        for (std::size_t i = 0; i < s.values.size(); ++i) svg << x(i) << "," << y(s.values[i]) << " ";
        svg << "'/><rect x='" << legend << "' y='" << kTop - 2 << "' width='14' height='4' fill='" << s.colour
            << "'/><text x='" << legend + 20 << "' y='" << kTop + 3 << "' class='a'>" << Escape(s.name) << "</text>";
        legend += 30 + 7.5 * static_cast<double>(s.name.size());
    }
    if (band.size() == 2)
        svg << "<rect x='" << legend << "' y='" << kTop - 6 << "' width='14' height='12' fill='" << band[0].colour
            << "' fill-opacity='0.25'/><text x='" << legend + 20 << "' y='" << kTop + 3 << "' class='a'>"
            << Escape(band[0].name) << "</text>";
    svg << "</svg>";
    return svg.str();
}

std::string Figure(const nlohmann::json& v, const char* format, const char* none = "none") {
    return v.is_null() ? none : Format(format, v.get<double>());
}

}  // namespace

std::string HtmlReport(const nlohmann::json& s, const std::vector<DayAggregate>& days) {
    Series median{"median", "#1f6feb", {}}, p25{"25th-75th percentile", "#1f6feb", {}}, p75{"", "#1f6feb", {}};
    Series perDollar{"ads per dollar, to date", "#d9480f", {}}, past{"players past $200", "#2f9e44", {}};
    for (const auto& d : days) {
        median.values.push_back(d.cashMedian);
        p25.values.push_back(d.cashP25);
        p75.values.push_back(d.cashP75);
        perDollar.values.push_back(d.adsPerDollarToDate);
        past.values.push_back(100 * d.sharePast200);
    }

    std::ostringstream html;
    html << "<!DOCTYPE html><html lang='en'><head><meta charset='utf-8'><title>Twofold balance simulation</title>"
         << "<style>body{font:15px/1.45 system-ui,sans-serif;margin:24px;color:#222;max-width:780px}"
         << "table{border-collapse:collapse;margin:12px 0}td,th{padding:3px 12px 3px 0;text-align:left}"
         << "td.n{text-align:right}svg{display:block;margin:18px 0}.t{font:600 15px system-ui,sans-serif}"
         << ".a{font:12px system-ui,sans-serif;fill:#555}.g{stroke:#e3e3e3}.bad{color:#c92a2a}</style></head><body>"
         << "<h1>Twofold balance simulation</h1><p>" << s["players"] << " players, " << s["days"] << " days, seed "
         << s["seed"] << ", " << s["moves"] << " moves.</p><table>"
         << "<tr><th>Median days to $200</th><td class='n'>" << Figure(s["median_days_to_200"], "%.1f", "no player got there")
         << "</td></tr><tr><th>Players who reached $200</th><td class='n'>"
         << Format("%.1f%%", 100 * s["share_reached_200"].get<double>()) << "</td></tr>"
         << "<tr><th>Median ads until $200</th><td class='n'>" << Figure(s["median_ads_to_200"], "%.0f") << "</td></tr>"
         << "<tr><th>Ads per dollar of cash</th><td class='n'>" << Figure(s["ads_per_dollar"], "%.1f") << "</td></tr>"
         << "<tr><th>Rewarded videos / interstitials</th><td class='n'>" << s["videos"] << " / " << s["interstitials"]
         << "</td></tr><tr><th>Coins earned / spent / paid out</th><td class='n'>" << Figure(s["coins_earned"], "%.0f")
         << " / " << Figure(s["coins_spent"], "%.0f") << " / " << Figure(s["coins_paid_out"], "%.0f") << "</td></tr>"
         << "<tr><th>Cash earned / paid out</th><td class='n'>$" << Figure(s["cash_earned"], "%.2f") << " / $"
         << Figure(s["cash_paid_out"], "%.2f") << "</td></tr><tr><th>Withdrawals requested / accepted</th><td class='n'>"
         << s["withdrawals_requested"] << " / " << s["withdrawals_accepted"] << "</td></tr></table>";
    html << Chart("Cash balance over days", "$", {median}, {p25, p75})
         << Chart("Ads per dollar of cash earned", "", {perDollar})
         << Chart("Share of players past the $200 threshold", "%", {past});

    html << "<h2>Cash earned by source</h2><table>";
    for (const auto& [source, amount] : s["cash_by_source"].items())
        html << "<tr><td>" << Escape(source) << "</td><td class='n'>$" << Format("%.2f", amount.get<double>()) << "</td></tr>";
    html << "</table><h2>Coins earned by source</h2><table>";
    for (const auto& [source, amount] : s["coins_by_source"].items())
        html << "<tr><td>" << Escape(source) << "</td><td class='n'>" << Format("%.0f", amount.get<double>()) << "</td></tr>";
    html << "</table><h2>Invariants</h2>";
    if (s["violations"].empty()) html << "<p>Every invariant held on every step of every player.</p>";
    for (const auto& v : s["violations"])
        html << "<p class='bad'>Player " << v["player"] << ", day " << v["day"] << ", at "
             << Escape(v["step"].get<std::string>()) << ": " << Escape(v["message"].get<std::string>())
             << "<br><code>" << Escape(v["replay"].get<std::string>()) << "</code></p>";
    html << "</body></html>\n";
    return html.str();
}

}  // namespace sim
