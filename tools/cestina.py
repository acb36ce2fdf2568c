#!/usr/bin/env python3
# Makes cestina.h, the model of how Czech and Slovak words are spelled that
# kodovani.cpp scores the readings of an answer line with, from Debian's word
# lists of hunspell-cs and hunspell-sk with every inflected form, as unmunch
# (of hunspell-tools) expands them:
#
#   tools/cestina.py [folder of the lists, /usr/share/hunspell by default] > cestina.h
#   tools/cestina.py [folder] --ceny tests/cestina_ceny.h > cestina.h
#
# With --ceny it also writes, for the unit test of kodovani.cpp, what the model
# says a sample of the other half's forms costs (one in 4001 by the hash, of the
# forms of the model's letters alone), from the probabilities themselves rather
# than from the tables that kodovani.cpp reads.
#
# The model is made from one half of the forms, those whose hash (32-bit FNV-1a
# of the form in small letters, in UTF-8) has its top bit clear; the test
# dictionary reads the other half. Each form counts once, in small letters. A
# word is a run of the 46 letters of the Czech and Slovak alphabets, between its
# start and its end. The cost of a letter (or of the end) is -log2 of its
# probability after the two before it, in eighths of a bit (255 at most). The
# first letter and the second (or the end) after it at the start have the
# probabilities of their counts, with a twentieth added to each. Later ones mix
# the count of the triple with the probability after the one letter before
# (pair counts with a twentieth added), which weighs as many counts as sixteen
# times the number of different letters that follow the two (Witten and Bell,
# weighted more towards the pair); a triple counted once or never is left to the
# pair: such letters share what the others leave as they share what follows the
# one letter before.
import math
import os
import subprocess
import sys

argumenty = sys.argv[1:]
soubor_cen = None
if "--ceny" in argumenty:
    i = argumenty.index("--ceny")
    soubor_cen = argumenty[i + 1]
    del argumenty[i:i + 2]
slozka = argumenty[0] if argumenty else "/usr/share/hunspell"
SEZNAMY = (("hunspell-cs", "cs_CZ"), ("hunspell-sk", "sk_SK"))
PISMENA = "abcdefghijklmnopqrstuvwxyz" "áäčďéěíĺľňóôŕřšťúůýž"
ZNAKU = len(PISMENA) + 1  # the letters and, as 0, the start or end of a word
CISLO = {pismeno: i + 1 for i, pismeno in enumerate(PISMENA)}
DILU = 8
PRIDAVEK = 0.05
MISENI = 16
NEJVIC = 255


def otisk(slovo):
    """Returns the 32-bit FNV-1a hash of a form in UTF-8."""
    h = 0x811C9DC5
    for bajt in slovo.encode("utf-8"):
        h = ((h ^ bajt) * 0x01000193) & 0xFFFFFFFF
    return h


def tvary(jazyk):
    """Yields the forms of a word list in small letters, each once."""
    vystup = subprocess.run(
        ["unmunch", os.path.join(slozka, jazyk + ".dic"), os.path.join(slozka, jazyk + ".aff")],
        check=True, capture_output=True).stdout.decode("utf-8")
    videne = set()
    for radka in vystup.splitlines():
        slovo = radka.split("/", 1)[0].strip().lower()
        if slovo and slovo not in videne:
            videne.add(slovo)
            yield slovo


def verze(balik):
    """Returns the installed version of a Debian package."""
    return subprocess.run(["dpkg-query", "-W", "-f=${Version}", balik], check=True,
                          capture_output=True, text=True).stdout


def cena(pravdepodobnost):
    """Returns the cost of a probability in parts of a bit."""
    return min(NEJVIC, round(-math.log2(pravdepodobnost) * DILU))


def main():
    pary = [[0] * ZNAKU for _ in range(ZNAKU)]
    trojice = [[0] * ZNAKU for _ in range(ZNAKU * ZNAKU)]
    vzorek = []
    for _, jazyk in SEZNAMY:
        for slovo in tvary(jazyk):
            if otisk(slovo) >> 31:
                if otisk(slovo) % 4001 == 0 and all(z in CISLO for z in slovo):
                    vzorek.append(slovo)
                continue
            for usek in "".join(z if z in CISLO else " " for z in slovo).split():
                cisla = [0, 0] + [CISLO[z] for z in usek] + [0]
                for i in range(2, len(cisla)):
                    pary[cisla[i - 1]][cisla[i]] += 1
                    trojice[cisla[i - 2] * ZNAKU + cisla[i - 1]][cisla[i]] += 1
    podle = [[(n + PRIDAVEK) / (sum(rada) + PRIDAVEK * ZNAKU) for n in rada] for rada in pary]
    dvojice = [cena(p) for rada in podle for p in rada]
    zacatky, znaky, ceny, zbytek = [0], [], [], []
    vlastni = {}
    for kontext, rada in enumerate(trojice):
        celkem, vaha = sum(rada), MISENI * sum(1 for n in rada if n)
        pred = podle[kontext % ZNAKU]
        zbyva = ostatni = 1.0
        for znak, n in enumerate(rada):
            if kontext < ZNAKU:
                p = (n + PRIDAVEK) / (celkem + PRIDAVEK * ZNAKU)
            elif n >= 2:
                p = (n + vaha * pred[znak]) / (celkem + vaha)
            else:
                continue
            znaky.append(znak)
            ceny.append(cena(p))
            vlastni[kontext, znak] = cena(p)
            zbyva -= p
            ostatni -= pred[znak]
        zacatky.append(len(znaky))
        zbytek.append(0 if kontext < ZNAKU else max(0, cena(zbyva / ostatni)))
    seznamy = " and ".join(f"{balik} {verze(balik)}" for balik, _ in SEZNAMY)
    if soubor_cen:
        napis_ceny(soubor_cen, seznamy, vzorek, vlastni, zbytek, dvojice)
    print(f"""// Generated by tools/cestina.py from the word lists of
// {seznamy}
// (every form that unmunch expands, the half whose hash has its top bit clear): do
// not edit, run the script again. How Czech and Slovak words are spelled, for the
// plausibility of a reading of redirected answers (kodovani.cpp).
#ifndef TABULKA_CESTINA_H
#define TABULKA_CESTINA_H

#include <array>
#include <cstdint>
#include <string_view>

namespace kodovani::cestina {{

// The letters of the model, small: a letter's number is its place from 1 on; 0 is
// the start or the end of a word.
constexpr std::u32string_view pismena = U"{PISMENA}";
constexpr std::size_t znaku = {ZNAKU};

// How many parts of a bit a cost counts.
constexpr long dilu = {DILU};

// The costs of a letter (0: the end) in a word, in parts of a bit, after the two
// before it, dvojice = predposledni * znaku + posledni (0 before the first letter):
// those with a cost of their own are znaky[zacatky[dvojice] … zacatky[dvojice + 1]],
// in order, and cost ceny[i]; any other costs zbytek[dvojice] plus
// pary[posledni * znaku + znak].
// clang-format off""")
    for jmeno, typ, tabulka in (("pary", "std::uint8_t", dvojice), ("zbytek", "std::uint8_t", zbytek),
                                ("zacatky", "std::uint16_t", zacatky), ("znaky", "std::uint8_t", znaky),
                                ("ceny", "std::uint8_t", ceny)):
        print(f"constexpr std::array<{typ}, {len(tabulka)}> {jmeno}{{{{")
        hodnoty = [str(c) for c in tabulka]
        for i in range(0, len(hodnoty), 24):
            print("    " + ", ".join(hodnoty[i:i + 24]) + ",")
        print("}};")
    print("""// clang-format on

} // namespace kodovani::cestina

#endif""")


def napis_ceny(soubor, seznamy, vzorek, vlastni, zbytek, dvojice):
    """Writes what the model says each form of the sample costs."""
    def cena_slova(slovo):
        cisla = [0, 0] + [CISLO[z] for z in slovo] + [0]
        celkem = 0
        for i in range(2, len(cisla)):
            kontext, znak = cisla[i - 2] * ZNAKU + cisla[i - 1], cisla[i]
            celkem += vlastni.get((kontext, znak),
                                  zbytek[kontext] + dvojice[cisla[i - 1] * ZNAKU + znak])
        return celkem
    with open(soubor, "w", encoding="utf-8") as vystup:
        vystup.write(f"""// Generated by tools/cestina.py --ceny from the word lists of
// {seznamy}:
// do not edit, run the script again. What the model of cestina.h says a sample of
// the forms that it was not made from costs, in parts of a bit.
#ifndef TABULKA_CESTINA_CENY_H
#define TABULKA_CESTINA_CENY_H

#include <array>
#include <string_view>
#include <utility>

// clang-format off
constexpr std::array<std::pair<std::string_view, long>, {len(vzorek)}> cenySlov{{{{
""")
        for slovo in vzorek:
            vystup.write(f'    {{"{slovo}", {cena_slova(slovo)}}},\n')
        vystup.write("""}};
// clang-format on

#endif
""")


main()
