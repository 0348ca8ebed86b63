#pragma once

#include <string>
#include <utility>
#include <vector>

namespace backoffice {
namespace demopage {

    // A demo back-office page: English and Chinese title, the ".who" line and the body.
    std::string page(const std::string& title, const std::string& chineseTitle, const std::string& body);
    // A bar chart: one row per (label, figure); the labels are texts.
    std::string barChart(const std::vector<std::pair<std::string, int>>& rows);
    // A table; the cells are markup as they stand.
    std::string table(const std::vector<std::string>& header, const std::vector<std::vector<std::string>>& rows);
    // The text as it stands in a page (escaped).
    std::string text(const std::string& plain);
    // A link that calls "queryAgentWidget"'s `method` with `arguments`, any texts.
    std::string callLink(const std::string& label, const std::string& method,
                         const std::vector<std::string>& arguments);
    // The script behind callLink, once per page.
    extern const char* const kCallScript;

} // namespace demopage
} // namespace backoffice
