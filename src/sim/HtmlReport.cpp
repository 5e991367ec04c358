/*
 * Builds one HTML page from the run's summary JSON and the per-day aggregates. HtmlReport first
 * turns the days into series, then writes tables from the summary and inline SVG from Chart, which
 * knows nothing of the simulation and sees just vectors with one value per day. The summary is
 * const, so indexing it cannot add a missing key: the keys read here must be present. A null is
 * fine where Figure prints a substitute text, and `first_gear` may be something other than an
 * object.
 */
#include "sim/HtmlReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace sim {
namespace {

// One line, or one edge of a band, in a chart: values[i] belongs to day i + 1. `colour` goes into
// a quoted SVG attribute as it stands, so it must be a plain colour value.
struct Series {
    std::string name;
    std::string colour;
    std::vector<double> values;
};

// A level drawn across a chart, such as the first withdrawal gear.
struct Level {
    double value = -1;  // none below zero
    std::string name;
};

// `format` must take exactly one double. snprintf cuts a longer result to 63 characters and still
// ends it with a null.
std::string Format(const char* format, double v) {
    char text[64];
    std::snprintf(text, sizeof text, format, v);
    return text;
}

// Meant for text between tags: quotes pass through, so the result does not belong inside an
// attribute. Bytes outside the three replaced characters are copied, which leaves UTF-8 text
// intact.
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

// A round step (1, 2 or 5 times a power of ten) that cuts 0..top into four to eight parts.
double TickStep(double top) {
    // For a top of 200 the rough step is 40 and the power 10; 10 and 20 are too small, so the step
    // is 50. `top` must be above zero because of the logarithm, which Chart ensures for its data.
    const double rough = top / 5;
    const double power = std::pow(10, std::floor(std::log10(rough)));
    // The 10 is needed when the rough step lies above 5 times the power: a top of 400 gives 80,
    // and the step becomes 100.
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * power >= rough) return m * power;
    return 10 * power;
}

std::string Tick(double v, double step, const std::string& unit) {
    // The step sets the decimals, so that neighbouring labels differ: 50 prints none, 0.5 one and
    // 0.05 two. A dollar sign goes in front of the number, other units behind it.
    const std::string number = Format(step < 1 ? (step < 0.1 ? "%.2f" : "%.1f") : "%.0f", v);
    return unit == "$" ? "$" + number : number + unit;
}

// A line chart over the days; `band` (low, high) shades the space between two series. `top`, when
// given, fixes the axis's top (shares run to 100 %).
std::string Chart(const std::string& title, const std::string& unit, const std::vector<Series>& lines,
                  const std::vector<Series>& band = {}, const Level& level = {}, double fixedTop = 0) {
    constexpr double kW = 720, kH = 300, kLeft = 64, kRight = 16, kTop = 36, kBottom = 40;
    std::size_t days = 0;
    // The level takes part in the scale, so its line stays inside the chart even when the data
    // lies far below it. The default of -1 has no effect here.
    double highest = std::max(level.value, 0.0);
    for (const auto* group : {&lines, &band})
        for (const auto& s : *group) {
            days = std::max(days, s.values.size());
            for (double v : s.values) highest = std::max(highest, v);
        }
    // With no data, or with zeros alone, the axis still needs a positive top, for TickStep's
    // logarithm and for the division in y().
    if (highest <= 0) highest = 1;
    if (fixedTop > 0) highest = fixedTop;
    const double step = TickStep(highest);
    // Leaves 4 % of headroom and rounds up to a whole step: a highest value of 200 has step 50,
    // 208 / 50 is 4.16, so the axis ends at 250.
    const double top = fixedTop > 0 ? fixedTop : step * std::ceil(highest * 1.04 / step);
    // The first day sits on the left edge and the last on the right. A single day stays on the
    // left edge, which avoids dividing by zero.
    const auto x = [&](std::size_t i) { return kLeft + (days > 1 ? (kW - kLeft - kRight) * i / double(days - 1) : 0); };
    // SVG's y grows downwards, so the value is turned over: 0 lands at 260, the bottom of the
    // plot, and `top` at 36.
    const auto y = [&](double v) { return kTop + (kH - kTop - kBottom) * (1 - v / top); };

    std::ostringstream svg;
    svg << "<svg xmlns='http://www.w3.org/2000/svg' width='" << kW << "' height='" << kH << "' viewBox='0 0 " << kW
        << " " << kH << "' role='img'><title>" << Escape(title) << "</title>"
        << "<text x='" << kLeft << "' y='22' class='t'>" << Escape(title) << "</text>";
    // The small allowance keeps the top grid line when repeated adding of the step lands slightly
    // above `top`.
    for (double v = 0; v <= top + step / 1000; v += step)
        svg << "<line x1='" << kLeft << "' x2='" << kW - kRight << "' y1='" << y(v) << "' y2='" << y(v)
            << "' class='g'/><text x='" << kLeft - 6 << "' y='" << y(v) + 4 << "' class='a' text-anchor='end'>"
            << Escape(Tick(v, step, unit)) << "</text>";
    // Labels thin out as the run grows. Day 1 is labelled in any case, then the multiples of the
    // step: 30 days show 1, 5, 10 and so on to 30.
    const std::size_t dayStep = days <= 10 ? 1 : days <= 35 ? 5 : days <= 70 ? 10 : 30;
    for (std::size_t i = 0; i < days; ++i)
        if (i == 0 || (i + 1) % dayStep == 0)
            svg << "<text x='" << x(i) << "' y='" << kH - kBottom + 18 << "' class='a' text-anchor='middle'>" << i + 1
                << "</text>";
    svg << "<text x='" << (kLeft + kW - kRight) / 2 << "' y='" << kH - 6 << "' class='a' text-anchor='middle'>day</text>";
    // The outline runs along band[1] from left to right and back along band[0], which closes the
    // shape. It is drawn before the lines, so that they lie on top of it.
    if (band.size() == 2 && !band[0].values.empty()) {
        svg << "<polygon fill='" << band[0].colour << "' fill-opacity='0.25' points='";
        for (std::size_t i = 0; i < band[1].values.size(); ++i) svg << x(i) << "," << y(band[1].values[i]) << " ";
        // The test-then-decrement form lets the unsigned index reach 0 without wrapping round.
        for (std::size_t i = band[0].values.size(); i-- > 0;) svg << x(i) << "," << y(band[0].values[i]) << " ";
        svg << "'/>";
    }
    if (level.value >= 0)
        svg << "<line x1='" << kLeft << "' x2='" << kW - kRight << "' y1='" << y(level.value) << "' y2='"
            << y(level.value) << "' stroke='#c92a2a' stroke-dasharray='6 4'/><text x='" << kW - kRight << "' y='"
            << y(level.value) - 5 << "' class='a' text-anchor='end'>" << Escape(level.name) << "</text>";
    // Legend entries are placed by estimate, as text width is not measured: 30 for the swatch and
    // gaps plus 6.5 per byte of the name. "median" takes 69, so the next entry starts at 141.
    double legend = kLeft + 8;
    for (const auto& s : lines) {
        svg << "<polyline fill='none' stroke='" << s.colour << "' stroke-width='2.5' points='";
        for (std::size_t i = 0; i < s.values.size(); ++i) svg << x(i) << "," << y(s.values[i]) << " ";
        svg << "'/><rect x='" << legend << "' y='" << kTop - 2 << "' width='14' height='4' fill='" << s.colour
            << "'/><text x='" << legend + 20 << "' y='" << kTop + 3 << "' class='a'>" << Escape(s.name) << "</text>";
        legend += 30 + 6.5 * static_cast<double>(s.name.size());
    }
    // The band gets one legend entry with the name and colour of band[0]; the name of band[1] is
    // not used.
    if (band.size() == 2)
        svg << "<rect x='" << legend << "' y='" << kTop - 6 << "' width='14' height='12' fill='" << band[0].colour
            << "' fill-opacity='0.25'/><text x='" << legend + 20 << "' y='" << kTop + 3 << "' class='a'>"
            << Escape(band[0].name) << "</text>";
    svg << "</svg>";
    return svg.str();
}

// A null stands for a figure that has no value, such as a median nobody reached, and shows `none`
// in its place. Whole numbers convert to double too; a string would throw.
std::string Figure(const nlohmann::json& v, const char* format, const char* none = "none") {
    return v.is_null() ? none : Format(format, v.get<double>());
}

// Both cells are escaped here, so callers pass plain text and cannot pass markup.
std::string Row(const std::string& name, const std::string& value) {
    return "<tr><th>" + Escape(name) + "</th><td class='n'>" + Escape(value) + "</td></tr>";
}

}  // namespace

std::string HtmlReport(const nlohmann::json& s, const std::vector<DayAggregate>& days) {
    // p25 carries the band's legend name because it is passed to Chart as the first of the pair;
    // p75 can stay unnamed.
    Series median{"median", "#1f6feb", {}}, p25{"25th-75th percentile", "#1f6feb", {}}, p75{"", "#1f6feb", {}};
    Series perDollar{"ads per dollar, to date", "#d9480f", {}}, past{"players past $200", "#2f9e44", {}};
    Series redeemed{"coin redemptions", "#ae3ec9", {}}, withdrawn{"cash withdrawals", "#2f9e44", {}};
    // funnel[k] is filled from shareMeeting[k] below, so these names must keep the order of that
    // array.
    std::array<Series, 4> funnel{Series{"active days", "#1f6feb", {}}, Series{"2048 cards", "#d9480f", {}},
                                 Series{"videos", "#ae3ec9", {}}, Series{"all three", "#2b8a3e", {}}};
    // Each aggregate holds the sums of its own day, while the payout chart shows money to date, so
    // the running totals are kept here. `days` must be in day order for them and for the charts'
    // day axis.
    double redeemedToDate = 0, withdrawnToDate = 0;
    for (const auto& d : days) {
        median.values.push_back(d.cashMedian);
        p25.values.push_back(d.cashP25);
        p75.values.push_back(d.cashP75);
        perDollar.values.push_back(d.adsPerDollarToDate);
        // Shares come as fractions and are charted as percentages: 0.25 becomes 25, to suit the
        // fixed top of 100.
        past.values.push_back(100 * d.sharePast200);
        redeemedToDate += d.sum.redemptionDollars;
        withdrawnToDate += d.sum.cashPaidOut;
        redeemed.values.push_back(redeemedToDate);
        withdrawn.values.push_back(withdrawnToDate);
        for (std::size_t k = 0; k < funnel.size(); ++k) funnel[k].values.push_back(100 * d.shareMeeting[k]);
    }
    const auto& gear = s["first_gear"];
    // Without a gear object the balance chart draws its level at 200, and the paragraph on the
    // gear's requirements further down is left out.
    const double gearDollars = gear.is_object() ? gear["gear"].get<double>() : 200;

    std::ostringstream html;
    // Values streamed straight from the summary are written as JSON text: numbers appear plainly,
    // but a string would bring its quotes along. Counts in the table use dump() for the same plain
    // form, while amounts go through Figure for fixed decimals.
    html << "<!DOCTYPE html><html lang='en'><head><meta charset='utf-8'><title>Twofold balance simulation</title>"
         << "<style>body{font:15px/1.45 system-ui,sans-serif;margin:24px;color:#222;max-width:780px}"
         << "table{border-collapse:collapse;margin:12px 0}td,th{padding:3px 12px 3px 0;text-align:left}"
         << "td.n{text-align:right}svg{display:block;margin:18px 0}.t{font:600 15px system-ui,sans-serif}"
         << ".a{font:12px system-ui,sans-serif;fill:#555}.g{stroke:#e3e3e3}.bad{color:#c92a2a}</style></head><body>"
         << "<h1>Twofold balance simulation</h1><p>" << s["players"] << " players, " << s["days"] << " days, seed "
         << s["seed"] << ", " << s["moves"] << " moves.</p><table>"
         << Row("Median days to $200", Figure(s["median_days_to_200"], "%.1f", "no player got there"))
         << Row("Players who reached $200", Format("%.1f%%", 100 * s["share_reached_200"].get<double>()))
         << Row("Median ads until $200", Figure(s["median_ads_to_200"], "%.0f"))
         << Row("Ads per dollar of cash credited", Figure(s["ads_per_dollar"], "%.1f"))
         << Row("Rewarded videos / interstitials", s["videos"].dump() + " / " + s["interstitials"].dump())
         << Row("Coins earned / spent / redeemed", Figure(s["coins_earned"], "%.0f") + " / " +
                                                       Figure(s["coins_spent"], "%.0f") + " / " +
                                                       Figure(s["coins_paid_out"], "%.0f"))
         << Row("Cash credited to balances", "$" + Figure(s["cash_earned"], "%.2f"))
         << Row("Money paid out", "$" + Figure(s["dollars_paid_out"], "%.2f"))
         << Row("  coin redemptions", s["redemptions"].dump() + " = $" + Figure(s["redemption_dollars"], "%.2f"))
         << Row("  cash withdrawals", s["cash_withdrawals"].dump() + " = $" + Figure(s["cash_paid_out"], "%.2f"))
         << Row("Ads per dollar paid out", Figure(s["ads_per_paid_dollar"], "%.1f", "nothing paid out"))
         << Row("Revenue (videos / interstitials / offers)",
                "$" + Figure(s["revenue"]["total"], "%.2f") + " ($" + Figure(s["revenue"]["rewarded_videos"], "%.2f") +
                    " / $" + Figure(s["revenue"]["interstitials"], "%.2f") + " / $" +
                    Figure(s["revenue"]["offerwall"], "%.2f") + ")")
         << Row("Margin (revenue - money paid out)", "$" + Figure(s["revenue"]["margin"], "%.2f"))
         << Row("Paid out per revenue dollar", Figure(s["revenue"]["paid_per_revenue_dollar"], "%.3f"))
         << Row("Requests refused", std::to_string(s["withdrawals_requested"].get<int>() - s["withdrawals_accepted"].get<int>()))
         << "</table>";
    html << Chart("Cash balance over days", "$", {median}, {p25, p75}, {gearDollars, "first withdrawal gear"})
         << Chart("Money paid out to date, in dollars", "$", {redeemed, withdrawn})
         << Chart("Ads per dollar of cash credited", "", {perDollar})
         << Chart("Share of players past the $200 balance", "%", {past}, {}, {}, 100);

    html << "<h2>Why players do or do not withdraw cash</h2>";
    if (gear.is_object())
        html << "<p>The first gear ($" << Format("%.0f", gearDollars) << ") asks for "
             << Format("%.0f", gear["active_days"].get<double>()) << " active days, "
             << Format("%.0f", gear["composite"].get<double>()) << " cards of 2048 and "
             << Format("%.0f", gear["ad_views"].get<double>())
             << " ad views (rewarded videos by the game's counters); the share of all players meeting each at the "
                "end of a day:</p>";
    // The heading and this chart appear even without a gear object. The top is fixed at 100, so
    // small shares look small instead of being stretched to fill the plot.
    html << Chart("Players meeting the first gear's requirements", "%",
                  std::vector<Series>(funnel.begin(), funnel.end()), {}, {}, 100);

    html << "<h2>Ads per dollar paid out, by week</h2><table><tr><th>Week</th><th>Ads</th><th>Revenue</th>"
         << "<th>Paid out</th><th>Ads per paid dollar</th></tr>";
    // A week's ratio may be null, and Figure then prints words in its place; the other amounts in
    // the row must be numbers.
    for (const auto& w : s["ads_per_paid_dollar_by_week"])
        html << "<tr><td>" << w["week"] << "</td><td class='n'>" << Format("%.0f", w["ads"].get<double>())
             << "</td><td class='n'>$" << Format("%.2f", w["revenue"].get<double>()) << "</td><td class='n'>$" << Format("%.2f", w["dollars_paid_out"].get<double>()) << "</td><td class='n'>"
             << Figure(w["ads_per_paid_dollar"], "%.1f", "nothing paid") << "</td></tr>";
    html << "</table><h2>Cash credited by source</h2><table>";
    // nlohmann::json keeps object keys sorted, so the rows come in order of source name, not of
    // amount. An empty object leaves just the heading.
    for (const auto& [source, amount] : s["cash_by_source"].items())
        html << "<tr><td>" << Escape(source) << "</td><td class='n'>$" << Format("%.2f", amount.get<double>()) << "</td></tr>";
    html << "</table><h2>Coins earned by source</h2><table>";
    for (const auto& [source, amount] : s["coins_by_source"].items())
        html << "<tr><td>" << Escape(source) << "</td><td class='n'>" << Format("%.0f", amount.get<double>()) << "</td></tr>";
    html << "</table><h2>Invariants</h2>";
    // The all-held sentence depends solely on the list being empty. Step, message and replay text
    // are free strings, so they are escaped before going into the page.
    if (s["violations"].empty()) html << "<p>Every invariant held on every step of every player.</p>";
    for (const auto& v : s["violations"])
        html << "<p class='bad'>Player " << v["player"] << ", day " << v["day"] << ", at "
             << Escape(v["step"].get<std::string>()) << ": " << Escape(v["message"].get<std::string>())
             << "<br><code>" << Escape(v["replay"].get<std::string>()) << "</code></p>";
    html << "</body></html>\n";
    return html.str();
}

}  // namespace sim
