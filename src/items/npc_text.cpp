/*
 * Keeps the story texts as constants and hands them out by number. Rumours exist in two languages
 * and are copied into global.npcText by SetNPCText, so the language is settled at that call;
 * journal pages have one English text and are read directly through JournalPage. Both lookups
 * return views of constant text, which stay valid for the whole run and need no freeing.
 */
#include "items/npc_text.h"

#include <string>

#include "global.h"

namespace {

// Entry k here and entry k of kRussian tell the same story, so both arrays must keep the same
// order. Neighbouring literals join into one string, and only a comma ends a rumour: a lost comma
// would merge two rumours and leave the last entry empty, and it would still compile.
constexpr std::string_view kEnglish[kRumourCount] = {
    "Have you heard the news?#The Hell Dragon flew over the Forest#and stole the King's daughter!\r\n"
    "#The Forest King promises his crown#to whoever brings her back.\r\n"
    "#He waits for a hero#in his castle.",

    "Bandits in Frozenland stole#the ring of invisibility#from the Dragon Froster.\r\n"
    "#Since then the dragon keeps#its amulet behind an energy shield.\r\n"
    "#The bandit boss wears the ring now#and robs the villages unseen.",

    "The Forest Wizard stole the fire#of the Dragon Prophet#and became a mighty mage.\r\n"
    "#He locked the dragon#in an obsidian cage in Heaven.\r\n"
    "#They say the wizard lives#in the northern forests.",

    "A huge spider attacked#the great library of Heaven.\r\n"
    "#It ate the Book of Hell,#the oldest book of all!",

    "The White Mage built a cauldron in Hell.\r\n"
    "#Throw four elements into it:#the amulet of the Froster,#the staff of the Prophet,"
    "#the crown of the King#and the Book of Hell,#and it gives the arrows#that can kill the Hell Dragon.\r\n"
    "#But the Hell Dragon found the mage#and killed him.",

    "The Hell Dragon sends his hordes#against our lands.\r\n"
    "#The King's army went down to Hell#and was lost there.\r\n"
    "#Only Hell and Heaven arrows#can kill that dragon.",

    "The Dragon Prophet sits#in his obsidian cage.\r\n"
    "#He has no fire left#to break free.",

    "The dragon carrier takes#travellers to any land.\r\n"
    "#But no one who flew to Hell#has ever come back.",

    "Do you want to travel fast?#Use the portals!\r\n"
    "#A Magic Bench makes portals.",
};

// Cyrillic letters take two bytes each in UTF-8, so the size of these views is not their number of
// letters. Every # and line ending is a single-byte character and can still be searched for byte
// by byte.
constexpr std::string_view kRussian[kRumourCount] = {
    "Слышал новости?#Адский Дракон пролетел над Лесом#и похитил дочь Короля!\r\n"
    "#Лесной Король обещает свою корону#тому, кто её вернёт.\r\n"
    "#Он ждёт героя#в своём замке.",

    "Бандиты Морозных земель украли#кольцо невидимости#у Дракона Фростера.\r\n"
    "#С тех пор дракон прячет#свой амулет за энергетическим щитом.\r\n"
    "#Главарь бандитов носит кольцо#и незаметно грабит деревни.",

    "Лесной Колдун похитил огонь#Дракона Пророка#и стал могучим магом.\r\n"
    "#Он запер дракона#в обсидиановой клетке на Небесах.\r\n"
    "#Говорят, колдун живёт#в северных лесах.",

    "Огромный паук напал#на великую библиотеку Небес.\r\n"
    "#Он съел Книгу Ада,#самую древнюю из книг!",

    "Белый Маг построил котёл в Аду.\r\n"
    "#Брось в него четыре стихии:#амулет Фростера,#посох Пророка,"
    "#корону Короля#и Книгу Ада,#и он даст стрелы,#что могут убить Адского Дракона.\r\n"
    "#Но Адский Дракон нашёл мага#и убил его.",

    "Адский Дракон шлёт свои орды#на наши земли.\r\n"
    "#Армия Короля ушла в Ад#и сгинула там.\r\n"
    "#Только адские и небесные стрелы#могут убить этого дракона.",

    "Дракон Пророк сидит#в обсидиановой клетке.\r\n"
    "#У него не осталось огня,#чтобы вырваться на волю.",

    "Дракон-перевозчик отвезёт#путника в любую землю.\r\n"
    "#Но никто из улетевших в Ад#ещё не вернулся.",

    "Хочешь путешествовать быстро?#Пользуйся порталами!\r\n"
    "#Порталы делает#магический верстак Magic Bench.",
};

// SetNPCText writes one element per rumour, so the global array must have exactly this many; a
// change on either side stops the build here.
static_assert(std::tuple_size_v<decltype(ItemGlobals::npcText)> == kRumourCount);

}  // namespace

std::string_view RumourText(int k, bool russian) {
  if (k < 0 || k >= kRumourCount) return {};
  return russian ? kRussian[k] : kEnglish[k];
}

// The match is exact: "ru" selects Russian, while "RU" or "ru-RU" gets English. Each string is
// replaced as a whole, so a second call with another code switches all the rumours.
void SetNPCText(std::string_view language) {
  const bool russian = language == "ru";
  for (int k = 0; k < kRumourCount; ++k) global.npcText[static_cast<std::size_t>(k)] = std::string(RumourText(k, russian));
}

namespace {

// The text between << and >> is the title, and the # after it starts the body. Long pages are
// split over several literals, so the # at a seam has to stay in one of the two halves or the
// lines run together.
constexpr std::string_view kJournalPages[kJournalPageCount] = {
    "<< WORLD ORDER >>#The dragon of Hell keeps this world in fear.#Villagers trade in the Forest; "
    "bandits rule the cold north.#Find the Dragontamer to travel between the lands.",
    "<< SURVIVAL >>#Eat before hunger empties your strength.#Mine stone and ore, build a workbench,#"
    "make tools and armour before the night comes.",
    "<< WITCH AND STORYLINE >>#A witch has stolen the princess.#Seek the caged dragon and the ring of the "
    "Froster.#The staff and the amulet lead the way to Hell.",
    "<< CONGRATULATIONS >>#Every boss has fallen.#The lands are at peace, and the dragons fly free.",
};

}  // namespace

std::string_view JournalPage(int k) { return k >= 0 && k < kJournalPageCount ? kJournalPages[k] : std::string_view{}; }
