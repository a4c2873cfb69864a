// Every text the module can show, gathered through its exports with no text of the host's
// in the records: the lints check what a user would see.
#pragma once

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "support/expect_items.h"
#include "text/phrases.h"

namespace linttest {

using Texts = std::set<std::u16string>;

// Display lines for every instruction type with every choice of the fields that select a
// text. The junction number is digits, so that it adds no word of its own.
inline Texts collectDisplayLines() {
    Texts lines;
    LanglibChar text[512];
    GuideInstruction record = testsupport::blankInstruction();
    std::vector<uint32_t> flagChoices = {0};
    for (uint32_t bit = 1; bit <= 0x10000; bit <<= 1) flagChoices.push_back(bit);
    for (uint32_t type = 0; type <= 27; ++type) {
        const std::vector<uint32_t> subTypes =
            type == INSTRUCTION_ANNOUNCEMENT ? std::vector<uint32_t>{0, 1} : std::vector<uint32_t>{0};
        for (uint32_t subType : subTypes) {
            for (int32_t turnKind = -1; turnKind <= 6; ++turnKind) {
                for (int32_t direction = -1; direction <= 13; ++direction) {
                    for (int16_t ordinal = -2; ordinal <= 11; ++ordinal) {
                        for (uint32_t flags : flagChoices) {
                            for (const char16_t* exit : {u"", u"12"}) {
                                record.instructionType = type;
                                record.subType = subType;
                                record.turnKind = turnKind;
                                record.direction = direction;
                                record.ordinal = ordinal;
                                record.flags = flags;
                                testsupport::setText(record.exitNumber, exit);
                                langlib_guideInstructionsAsText(&record, 1, text, 512);
                                lines.insert(text);
                            }
                        }
                    }
                }
            }
        }
    }
    return lines;
}

// Gathered once per program (some 1.7 million calls) and shared by its lints.
inline const Texts& displayLines() {
    static const Texts lines = collectDisplayLines();
    return lines;
}

// Every location phrase, with an empty place name.
inline Texts phraseTexts() {
    Texts texts;
    LanglibChar text[128];
    const LanglibChar* empty = u"";
    for (uint32_t type = PHRASE_AT; type <= PHRASE_SEPARATOR; ++type) {
        const Phrase phrase{type, 0, &empty};
        if (langlib_phraseAsText(&phrase, text, 128)) texts.insert(text);
    }
    return texts;
}

// Every country name.
inline Texts countryTexts() {
    Texts texts;
    LanglibChar text[128];
    for (const finnish::CountryName& row : finnish::countryNames) {
        if (langlib_countryNameAsText(row.code, text, 128)) texts.insert(text);
    }
    return texts;
}

// The module's own text items of a safety alert, ahead and at a distance (the alert's
// text is left out).
inline Texts alertTexts() {
    Texts texts;
    SafetyAlert alert;
    std::memset(&alert, 0, sizeof alert);
    alert.distance = Distance{FORMAT_WHOLE, UNIT_METRE, 300, 0, 0};
    testsupport::setText(alert.alertText, u"12");
    std::unique_ptr<TokenList> list = subhost::newList();
    subhost::settings().ttsVoice = true;
    for (subhost::Negligible negligible : {subhost::Negligible::Always, subhost::Negligible::Never}) {
        subhost::settings().negligible = negligible;
        subhost::clearList(list.get());
        langlib_safetyAlertAsTokens(list.get(), &alert);
        for (int i = 1; i < list->count; ++i) {
            if (list->items[i].kind == subhost::ItemKind::Text) texts.insert(subhost::itemText(list.get(), i));
        }
    }
    return texts;
}

}  // namespace linttest
