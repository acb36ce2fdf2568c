// The rules of text that tabulka keeps on every platform: byte order marks, UTF-8
// sequences, UTF-16 code units, the file names that Windows reads as something else,
// and how redirected answers are told apart when they carry no mark. Nothing here
// calls the system: what a code page means is handed in.
#ifndef TABULKA_KODOVANI_H
#define TABULKA_KODOVANI_H

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kodovani {

// Ctrl+Z, which Windows takes for the end of text.
constexpr char ctrlZ = '\x1A';

// How a text is stored: in bytes (a code page, or UTF-8 without a mark), in UTF-8 as
// a byte order mark says, or in UTF-16 of either byte order.
enum class Ulozeni { bajty, utf8, utf16le, utf16be };

// The byte order mark that starts a text: what it says and how many bytes it takes.
struct Znacka {
    Ulozeni ulozeni;
    std::size_t delka;
};

// Returns the byte order mark at the start of the bytes (bajty, 0 where there is none).
Znacka ctiZnacku(std::string_view zacatek);

// Tells whether the bytes may still grow into a byte order mark: they are a part of
// one, shorter than it.
bool muzeBytZnacka(std::string_view zacatek);

// Returns how the start of a text without a mark is stored when its first character
// is in UTF-16 and lies in U+0001..U+01FF (ASCII, and every letter of the Czech and
// Slovak alphabets): a character followed by 00 or 01 is little endian, 00 or 01
// followed by one big endian; anything else is bytes.
Ulozeni utf16BezZnacky(std::string_view zacatek);

// Returns the 16-bit code unit that two bytes make in that byte order.
char16_t jednotka(char prvni, char druhy, Ulozeni ulozeni);

// Returns how many bytes at the start of the text make one character: a well-formed
// UTF-8 sequence of several bytes, or else the first byte alone. The text is not empty.
std::size_t delkaZnaku(std::string_view text);

// Returns how many bytes at the end of the text begin a well-formed UTF-8 sequence
// that they do not complete (0 to 3).
std::size_t neuplnyKonec(std::string_view text);

// Tells whether the bytes are well-formed UTF-8.
bool jeUtf8(std::string_view text);

// Returns UTF-16 as UTF-8; a surrogate without its other half becomes U+FFFD.
std::string zUtf16(std::u16string_view text);

// Returns UTF-8 as UTF-16; a byte that starts no well-formed sequence becomes U+FFFD.
std::u16string doUtf16(std::string_view text);

// Tells whether a file name holds a colon that names no drive, one anywhere but
// right after a drive letter at its start: Windows takes the rest for a stream of
// the file named before the colon, which the user would never find.
bool maCiziDvojtecku(std::u16string_view jmeno);

// Tells whether Windows takes a file name (with no colon but that of a drive) for a
// device: its last component up to the first dot is CON, NUL, COM1 and the like.
bool jeZarizeni(std::u16string_view jmeno);

// Tells whether a name holds a control character: U+0000 to U+001F, U+007F, or
// U+0080 to U+009F written in UTF-8 (a lone byte 80..9F is no such character).
bool maRidiciZnak(std::string_view jmeno);

// Returns text from outside (an answer, an argument, a path) as a terminal may be
// shown it: each control character (those that maRidiciZnak finds) and each byte
// that starts no well-formed UTF-8 sequence (a lone 9B is CSI to a terminal of
// 8-bit controls) becomes '?', as GNU ls shows names in a UTF-8 locale, so that no
// byte of it reaches the terminal as a command.
std::string kUkazani(std::string_view text);

// Returns which of the readings of a line of redirected answers (each in UTF-8) a
// Czech or Slovak user most plausibly meant: the one that costs least, one score of
// how unlikely its characters are in what such a user writes. Letters of the Czech
// and Slovak alphabets cost what a model of how their words are spelled (cestina.h)
// says; other letters of any script cost more; the signs that people type in names
// cost a little where signs stand; flaws cost most: other signs and digits beyond
// ASCII, signs out of their place, controls, letters of no script, combining marks
// after no letter they compose with, words that mix scripts (Latin with Chinese,
// Japanese or Korean being no mix) or small and capital letters (other than Title
// case). Where prvniUtf8 says that the first reading is the bytes as UTF-8, its
// letters of two bytes cost less, and a foreign letter there may be of any
// language; the next reading is in the source's own code page, and those after it
// cost a little more. A tie goes to the first of them.
std::size_t nejverohodnejsi(const std::vector<std::string>& cteni, bool prvniUtf8 = false);

// Returns what the model of cestina.h says a word of the Czech and Slovak alphabets
// (UTF-8, small or capital letters, nothing else) costs, in parts of a bit: each
// letter, and then the end, after the two before it.
long cenaSlova(std::string_view slovo);

// Turns redirected answers, as they come in reads, into pieces of UTF-8 text: a byte
// order mark says UTF-8 or UTF-16, and so does utf16BezZnacky without one; else each
// line is read as UTF-8 or in one of the code pages, as nejverohodnejsi chooses.
// Ctrl+Z ends the answers.
class Dekoder {
  public:
    // Turns text in a code page into UTF-8.
    using Prevod = std::function<std::string(std::string_view)>;

    // Lines without a mark are UTF-8 or in one of the code pages that stranky read,
    // the source's own first; a tie goes to UTF-8, then to the pages in their order.
    explicit Dekoder(std::vector<Prevod> stranky);

    // Adds what a read of the answers gave.
    void pridej(std::string_view bajty);
    // Says that the answers have ended.
    void skonci();
    // Returns the next piece: a line with its line feed; of a line longer than kus
    // bytes, the first kus bytes, without cutting a UTF-8 character (so where the
    // reads end changes no piece); or the last line of all without a line feed.
    // Nothing while it takes more input to tell, and at the end.
    std::optional<std::string> dalsi();
    // Tells whether nothing more will come.
    bool vycerpano() const;

    // How many bytes a piece of a long line holds at the most; a line's reading is
    // chosen from as many bytes of it, from the word that holds its first byte beyond
    // ASCII on.
    static constexpr std::size_t kus = 4096;

    // How many of the bytes that pridej was given have not been handed on yet.
    std::size_t neprevzatychBajtu() const;

  private:
    // Turns the whole code units that have come in UTF-16 into UTF-8.
    void prevedUtf16();
    // Returns the length of the next piece of the text, or nothing while more may follow.
    std::optional<std::size_t> delkaKusu(std::string_view text) const;
    // Chooses the reading of the line that the bytes not handed on yet begin, whose
    // first byte beyond ASCII is at prvni; false while more must come to tell.
    bool zvolCteni(std::size_t prvni);

    std::vector<Prevod> zeStranek;
    // The bytes that have come and are not handed on yet; in UTF-16, those that make no
    // whole character yet, while prevedeny holds the rest, in UTF-8.
    std::string surove;
    std::string prevedeny;
    std::optional<Ulozeni> ulozeni;
    bool vstupSkoncil = false;
    // The reading of the line being handed on, once chosen: 0 for UTF-8, else the
    // number of its code page from 1; before that, the ASCII of the word that the
    // pieces handed on end with.
    std::optional<std::size_t> cteni;
    std::string zacatekSlova;
};

} // namespace kodovani

#endif
