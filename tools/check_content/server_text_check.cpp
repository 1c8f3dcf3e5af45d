// The server's texts are held to what the game's language files are held to: every language, English's
// placeholders, and letters that the font can draw.
#include "check_content/server_text_check.h"

#include <fmt/format.h>

#include <map>

#include "check_content/content.h"
#include "platform/display/font.h"
#include "platform/platform.h"

namespace gm {
namespace {

const std::string FOLDER = "server/data/";
/// An event's title is written in fields of its own, one a language.
const std::string TITLE_FIELD = "title_";

/// The texts of a "lang" field: a key to its translations.
void addLang(std::vector<Translations>& found, const std::string& file, const Value& lang) {
    if (!lang.isRecord()) return;
    for (const auto& [key, texts] : lang.asRecord()) {
        found.push_back({file, key, texts.isRecord() ? texts.asRecord() : Record()});
    }
}

void addLangRecords(std::vector<Translations>& found, const std::string& file, const Value& records) {
    if (!records.isRecord()) return;
    for (const auto& entry : records.asRecord()) addLang(found, file, entry.second["lang"]);
}

void addEvents(std::vector<Translations>& found, const Value& events) {
    const std::string file = FOLDER + "events.json";
    if (!events.isList()) return;
    for (const Value& event : events.asList()) {
        Translations title{file, event["id"].toText() + ".title", {}};
        for (const auto& [field, text] : event.asRecord()) {
            if (field.starts_with(TITLE_FIELD)) title.byLanguage.set(field.substr(TITLE_FIELD.size()), text);
        }
        found.push_back(std::move(title));
        addLang(found, file, event["lang"]);
    }
}

void checkServerTexts(Content& content) {
    content.attempt({FOLDER}, [&] {
        const std::vector<Translations> texts =
            serverTexts(Content::readServer("texts.json"), Content::readServer("events.json"),
                        Content::readServer("items.json"), Content::readServer("careers.json"));
        // The font is asked once a file, as it is for the game's own language files.
        std::map<std::string, Record> byFile;
        for (const Translations& text : texts) {
            checkTranslations(content, text);
            for (const auto& [language, translation] : text.byLanguage) {
                byFile[text.file].set(fmt::format("{} ({})", text.key, language), translation);
            }
        }
        const FontPtr font = content.app().platform.systemFont();
        for (const auto& [file, all] : byFile) checkGlyphs(content, file, all, *font);
    });
}

const ContentCheck CHECK = checkServerTexts;

}  // namespace

std::vector<Translations> serverTexts(const Value& messages, const Value& events, const Value& items,
                                      const Value& careers) {
    std::vector<Translations> found;
    addLang(found, FOLDER + "texts.json", messages);
    addEvents(found, events);
    addLangRecords(found, FOLDER + "items.json", items);
    addLangRecords(found, FOLDER + "careers.json", careers);
    return found;
}

}  // namespace gm
