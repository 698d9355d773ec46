// Reading the religions from their strings file and putting them in descr_religions.txt's order.
#include "campaign/religions_file.h"

#include "campaign/line_reader.h"
#include "campaign/strings_file.h"
#include "platform/file_io.h"

#include <utility>

namespace campaign {

std::vector<Religion> religionsFromStrings(const StringsTable& strings)
{
    std::vector<Religion> religions;
    religions.reserve(strings.size());
    for (const StringsEntry& e : strings)
        religions.push_back({e.key, e.value});
    return religions;
}

std::optional<std::string> orderReligions(std::vector<Religion>& religions,
                                          std::span<const std::uint8_t> descrReligions)
{
    // Worked on a copy, so a fatal message leaves the caller's list as it came.
    std::vector<Religion> list = religions;
    // -2 before "religions", -1 between it and "{", then the count of religions placed so far.
    long placed = -2;
    LineReader reader(descrReligions);
    while (std::optional<std::string> line = readCleanLine(reader)) {
        if (line->empty())
            continue;
        if (*line == "religions") {
            placed = -1;
        } else if (*line == "{" && placed == -1) {
            placed = 0;
        } else if (placed < 0) {
            continue;
        } else if (*line == "}") {
            list.resize(std::size_t(placed));
            break;
        } else {
            const std::optional<std::size_t> found = indexOfName(list, *line);
            // A key found among those already placed is listed twice: exchanging it again would
            // pull it out of its place, and one more "placed" than the list holds would step past
            // its end. The file is as broken as with an unknown key.
            if (!found || *found < std::size_t(placed))
                return std::string(corruptReligionsMessage);
            std::swap(list[*found], list[std::size_t(placed)]);
            ++placed;
        }
    }
    if (list.size() > std::size_t(maxReligions))
        return std::string(tooManyReligionsMessage);
    religions = std::move(list);
    return std::nullopt;
}

std::optional<std::string> readReligions(CampaignData& data, const ResolvedFiles& files, LoadingReport&)
{
    const StringsRead strings = readStringsFile(files[std::size_t(GameFile::ReligionsStrings)],
                                                gameFilePath(GameFile::ReligionsStrings), true);
    if (!strings.ok())
        return strings.fatal;

    const std::optional<std::vector<std::uint8_t>> descr =
        platform::readWholeFile(files[std::size_t(GameFile::DescrReligions)]);
    if (!descr)
        return unreadableFileMessage(gameFilePath(GameFile::DescrReligions));

    std::vector<Religion> religions = religionsFromStrings(strings.table);
    if (std::optional<std::string> fatal = orderReligions(religions, *descr))
        return fatal;
    data.religions = std::move(religions);
    return std::nullopt;
}

} // namespace campaign
