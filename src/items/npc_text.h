#pragma once
// The game's story texts: the villagers' rumours, nine short stories, each in English and in Russian
// ("#" breaks a line; a paragraph ends with a carriage return and a line feed followed by "#"), and the
// four pages of the player's journal, a title and a few lines of story and advice separated by "#".
#include <string_view>

inline constexpr int kRumourCount = 9;

// Rumour k (0-8) in English or Russian; "" for any other k.
std::string_view RumourText(int k, bool russian);

// Fills global.npcText[0..8]: Russian when the device language code is "ru", English for any other.
// The caller passes the device language (the platform's language query).
void SetNPCText(std::string_view language);

inline constexpr int kJournalPageCount = 4;
// Journal page k (0-3); "" for any other k.
std::string_view JournalPage(int k);
