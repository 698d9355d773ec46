// Any bytes given as descr_religions.txt, descr_rebel_factions.txt and descr_sm_factions.txt: no crash, and a saved factions file that reads back to itself.
#include "campaign/faction_files.h"
#include "campaign/religions_file.h"
#include "fuzz/require.h"

#include <cstdlib>
#include <string>

namespace {

// Counts the warnings, which only the bytes given may call for.
struct QuietReport : campaign::LoadingReport {
    void progress(int) override {}
    void warning(const std::string&) override { ++warnings; }
    void fatal(const std::string&) override { ++warnings; }
    int warnings = 0;
};

std::span<const std::uint8_t> bytesOf(const std::string& text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// What a strings file might give: twelve religions (over the limit), one key twice.
std::vector<campaign::Religion> religionsFromStrings()
{
    std::vector<campaign::Religion> out;
    for (const char* name : {"catholic", "orthodox", "islam", "pagan", "heretic", "zoroastrian", "jewish",
                             "hindu", "buddhist", "shinto", "pagan", "norse"})
        out.push_back({name, std::string("display ") + name});
    return out;
}

void religions(std::span<const std::uint8_t> data)
{
    const std::vector<campaign::Religion> before = religionsFromStrings();
    std::vector<campaign::Religion> list = before;
    const std::optional<std::string> fatal = campaign::orderReligions(list, data);
    if (fatal) {
        require(*fatal == campaign::corruptReligionsMessage || *fatal == campaign::tooManyReligionsMessage);
        require(list == before);
        return;
    }
    require(list.size() <= std::size_t(campaign::maxReligions));
    // Only exchanges and a cut: every religion that is left is one of the strings file's.
    for (const campaign::Religion& r : list)
        require(r.displayName == "display " + r.name);
}

void rebelTypes(std::span<const std::uint8_t> data)
{
    for (const campaign::RebelType& r : campaign::parseRebelTypes(data))
        require(r.displayName.empty());
}

void factions(std::span<const std::uint8_t> data)
{
    const std::vector<campaign::Religion> known = {{"catholic", "Catholic"}, {"pagan", "Pagan"}};
    QuietReport report;
    const std::vector<campaign::Faction> read = campaign::parseFactionsFile(data, known, report);
    for (const campaign::Faction& f : read)
        require(f.horde.units.find('\n') == std::string::npos && f.name.find(',') == std::string::npos);

    // A save drops what the file cannot hold: horde values without a first disband slot, the
    // slots after the first empty one, and the trailing spaces of a key whose comma had no clause
    // (written without the comma, the line is trimmed). After two saves, saving and reading
    // change nothing.
    std::string saved = campaign::encodeFactionsFile(read);
    for (int round = 0; round < 2; ++round) {
        QuietReport reread;
        const std::vector<campaign::Faction> again = campaign::parseFactionsFile(bytesOf(saved), known, reread);
        require(reread.warnings == 0); // what a save writes always fits its fields
        require(again.size() == read.size());
        const std::string savedAgain = campaign::encodeFactionsFile(again);
        if (round == 1) {
            require(savedAgain == saved);
            require(campaign::parseFactionsFile(bytesOf(savedAgain), known, reread) == again);
        }
        saved = savedAgain;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    religions(bytes);
    rebelTypes(bytes);
    factions(bytes);
    return 0;
}
