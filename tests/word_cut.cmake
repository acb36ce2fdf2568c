# Reads words at the width limits: one answer of letters up to one below the name's
# limit (name_limit of facts.txt) and then one more character of each kind, so that
# this last character ends the name and the next ones make the extension. A
# well-formed UTF-8 letter is one character however many bytes it takes; any other
# byte (an overlong or surrogate sequence, a lone continuation byte, a letter broken
# off) is one character of its own, and the rest of the answer goes to the next
# prompt, byte for byte.
#
#   cmake -DPROGRAM=<tabulka> -DWORK=<scratch folder> -DAWK=<awk>
#         -DTABLE_AWK=<table.awk> -P word_cut.cmake
#
# Each run finds its step file (holding the one-row step of facts.txt) only if both
# cuts are right, and must then save the table under the rest of the answer. A step
# file's name that holds DEL (0x7F, the byte just below the continuation bytes) is
# refused as a name with a control character, after the name is shown with a ? for
# it: the cut shows there. Every message shows each byte that starts no UTF-8
# character as ? too, and so a C1 control (U+0080 to U+009F).

cmake_minimum_required(VERSION 3.21)
include("${CMAKE_CURRENT_LIST_DIR}/run_program.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/messages.cmake")

# The letters before the name's last character.
math(EXPR before_last "${name_limit} - 1")
string(SUBSTRING "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ" 0 ${before_last} first)

# After those letters | the name's last character | the extension | the table's name
# (bytes as \xHH, a line end as \n) | optionally, how many bytes of the name's last
# character the first read of standard input brings (blanks before the answer move
# it there).
set(rows
    "\\xc2\\xb0exttab|\\xc2\\xb0|ext|tab"                      # U+00B0, two bytes
    "\\xc3\\xbfexttab|\\xc3\\xbf|ext|tab"                      # U+00FF
    "\\xc3\\x80exttab|\\xc3\\x80|ext|tab"                      # U+00C0
    "\\xe2\\x80\\x93exttab|\\xe2\\x80\\x93|ext|tab"            # U+2013, three bytes
    "\\xe0\\xa0\\x80exttab|\\xe0\\xa0\\x80|ext|tab"            # U+0800, the first of three
    "\\xe3\\x80\\x80exttab|\\xe3\\x80\\x80|ext|tab"            # U+3000
    "\\xe3\\x83\\xbfexttab|\\xe3\\x83\\xbf|ext|tab"            # U+30FF
    "\\xed\\x9f\\xbfexttab|\\xed\\x9f\\xbf|ext|tab"            # U+D7FF, the last before the surrogates
    "\\xf0\\x90\\x80\\x80exttab|\\xf0\\x90\\x80\\x80|ext|tab"  # U+10000, four bytes
    "\\xf4\\x8f\\xbf\\xbfexttab|\\xf4\\x8f\\xbf\\xbf|ext|tab"  # U+10FFFF, the last of all
    "x\\xf0\\x9f\\x98\\x80abtab|x|\\xf0\\x9f\\x98\\x80ab|tab"  # the extension cut after a 4-byte letter
    "\\xc1\\x81exttab|\\xc1|\\x81ex|ttab"                      # overlong, two bytes
    "\\xe0\\x9f\\x80exttab|\\xe0|\\x9f\\x80e|xttab"            # overlong, three bytes
    "\\xed\\xa0\\x80exttab|\\xed|\\xa0\\x80e|xttab"            # a surrogate
    "\\xf0\\x8f\\x80\\x80exttab|\\xf0|\\x8f\\x80\\x80|exttab"  # overlong, four bytes
    "\\xf4\\x90\\x80\\x80exttab|\\xf4|\\x90\\x80\\x80|exttab"  # beyond U+10FFFF
    "\\xf5\\x80\\x80\\x80exttab|\\xf5|\\x80\\x80\\x80|exttab"  # no lead byte at all
    "\\x80exttab|\\x80|ext|tab"                                # a lone continuation byte
    "\\xc5exttab|\\xc5|ext|tab"                                # a letter broken after its lead byte
    "\\xe1\\x80exttab|\\xe1|\\x80ex|ttab"                      # broken after two of three bytes
    "\\xc5\\xbeexttab|\\xc5\\xbe|ext|tab|1"                    # ž across two reads
    "\\xdf\\xbfexttab|\\xdf\\xbf|ext|tab"                      # U+07FF, the last of two bytes
    "\\xef\\xbf\\xbdexttab|\\xef\\xbf\\xbd|ext|tab"            # U+FFFD
    "\\xf1\\x80\\x80\\x80exttab|\\xf1\\x80\\x80\\x80|ext|tab"  # U+40000, lead byte F1
    "\\xf3\\xbf\\xbf\\xbfexttab|\\xf3\\xbf\\xbf\\xbf|ext|tab"  # U+FFFFF, lead byte F3
    "\\xc5\\x7fexttab|\\xc5|\\x7fex|ttab"                      # a second byte just below 80
    "\\xc5\\xc0exttab|\\xc5|\\xc0ex|ttab"                      # a second byte just above BF
    "\\xe1\\x7f\\x80exttab|\\xe1|\\x7f\\x80e|xttab"            # a second byte of three out of range
    "\\xe1\\xc0\\x80exttab|\\xe1|\\xc0\\x80e|xttab"
    "\\xf1\\x7f\\x80\\x80exttab|\\xf1|\\x7f\\x80\\x80|exttab"  # a second byte of four out of range
    "\\xf1\\xc0\\x80\\x80exttab|\\xf1|\\xc0\\x80\\x80|exttab"
    "\\xe1\\x80\\x7fexttab|\\xe1|\\x80\\x7fe|xttab"            # a third byte out of range
    "\\xe1\\x80\\xc0exttab|\\xe1|\\x80\\xc0e|xttab"
    "\\xf1\\x80\\x80\\x7fexttab|\\xf1|\\x80\\x80\\x7f|exttab"  # a fourth byte out of range
    "\\xf1\\x80\\x80\\xc0exttab|\\xf1|\\x80\\x80\\xc0|exttab"
    "\\xe9\\next\\ntab|\\xe9|ext|tab"                          # a lead byte right before Enter
    "\\xf0\\x9f\\x98\\x80exttab|\\xf0\\x9f\\x98\\x80|ext|tab|1"  # a 4-byte letter across two reads,
    "\\xf0\\x9f\\x98\\x80exttab|\\xf0\\x9f\\x98\\x80|ext|tab|2"  # after each of its first three bytes
    "\\xf0\\x9f\\x98\\x80exttab|\\xf0\\x9f\\x98\\x80|ext|tab|3")

# Sets out_var to the text with each \xHH the byte of hex HH and each \n a line end.
function(unescaped text out_var)
  while(text MATCHES "\\\\x([0-9a-f][0-9a-f])")
    math(EXPR code "0x${CMAKE_MATCH_1}")
    string(ASCII ${code} byte)
    string(REPLACE "\\x${CMAKE_MATCH_1}" "${byte}" text "${text}")
  endwhile()
  string(REPLACE "\\n" "\n" text "${text}")
  set(${out_var} "${text}" PARENT_SCOPE)
endfunction()

# Sets out_var to a name as the messages show it: a well-formed UTF-8 character of
# several bytes as it is, but for U+0080 to U+009F; every control character and
# every other byte beyond ASCII as ?. Reads the name's bytes as hex.
function(shown name out_var)
  string(HEX "${name}" hex)
  string(LENGTH "${hex}" end)
  set(out "")
  set(at 0)
  while(at LESS end)
    string(SUBSTRING "${hex}" ${at} 2 lead)
    math(EXPR byte "0x${lead}")
    # How many bytes the lead byte calls for, and the range of the second one.
    set(length 1)
    set(low 128)
    set(high 191)
    if(byte GREATER_EQUAL 194 AND byte LESS_EQUAL 223)
      set(length 2)
    elseif(byte GREATER_EQUAL 224 AND byte LESS_EQUAL 239)
      set(length 3)
      if(byte EQUAL 224)
        set(low 160)
      elseif(byte EQUAL 237)
        set(high 159)
      endif()
    elseif(byte GREATER_EQUAL 240 AND byte LESS_EQUAL 244)
      set(length 4)
      if(byte EQUAL 240)
        set(low 144)
      elseif(byte EQUAL 244)
        set(high 143)
      endif()
    endif()
    set(whole ON)
    foreach(next RANGE 1 3)
      if(next GREATER_EQUAL length)
        break()
      endif()
      math(EXPR position "${at} + 2 * ${next}")
      if(position GREATER_EQUAL end)
        set(whole OFF)
        break()
      endif()
      string(SUBSTRING "${hex}" ${position} 2 part)
      math(EXPR part "0x${part}")
      if(NOT next EQUAL 1)
        set(low 128)
        set(high 191)
      endif()
      if(part LESS low OR part GREATER high)
        set(whole OFF)
        break()
      endif()
    endforeach()
    math(EXPR taken "2 * ${length}")
    string(SUBSTRING "${hex}" ${at} ${taken} character)
    if(byte LESS 32 OR byte EQUAL 127 OR (byte GREATER 127 AND length EQUAL 1) OR NOT whole OR
       (byte EQUAL 194 AND character STRLESS "c2a0"))
      string(APPEND out "?")
      math(EXPR at "${at} + 2")
    else()
      math(EXPR index "${at} / 2")
      string(SUBSTRING "${name}" ${index} ${length} character)
      string(APPEND out "${character}")
      math(EXPR at "${at} + ${taken}")
    endif()
  endwhile()
  set(${out_var} "${out}" PARENT_SCOPE)
endfunction()

table_of(${one_row_step} 0 console_table)
table_of(${one_row_step} 1 file_table)

function(prepare dir)
  list(GET row 0 rest)
  list(GET row 1 cut)
  list(GET row 2 extension)
  unescaped("${first}${cut}.${extension}" step_name)
  unescaped("${first}${rest}" answer)
  set(blanks "")
  list(LENGTH row fields)
  if(fields GREATER 4)
    list(GET row 4 before_cut)
    string(LENGTH "${first}" letters)
    math(EXPR count "${read_size} - ${letters} - ${before_cut}")
    string(REPEAT " " ${count} blanks)
  endif()
  file(WRITE "${dir}/${step_name}" "${one_row_step}\n")
  file(WRITE "${dir}.out/input" "${blanks}${answer}\n")
endfunction()

function(check dir status)
  list(GET row 1 cut)
  list(GET row 2 extension)
  list(GET row 3 table)
  unescaped("${first}${cut}.${extension}" step_name)
  unescaped("${table}.csv" table_name)
  shown("${step_name}" shown_step)
  string(CONCAT want "Zadej jmeno souboru bez pripony: Zadej priponu: \n"
         "Nazev souboru s priponou je: ${shown_step}\n")
  string(ASCII 127 delete)
  string(FIND "${step_name}" "${delete}" at)
  if(at GREATER_EQUAL 0)
    set(want_status -1)
    program_message(nelzeOtevrit refused "${shown_step}")
    string(APPEND want "${refused}\n")
    set(table_name "")
  else()
    set(want_status 0)
    shown("${table_name}" shown_table)
    string(APPEND want "\nKrok je ${one_row_step}\nZadej jmeno souboru bez pripony: \n"
           "Uklada se do souboru ${shown_table}\n${console_table}")
  endif()
  set(found "")
  if(table_name)
    if(NOT EXISTS "${dir}/${table_name}")
      set(found ", no table file")
    else()
      file(READ "${dir}/${table_name}" table_text)
      if(NOT table_text STREQUAL file_table)
        set(found ", the table file differs from tests/table.awk's")
      endif()
    endif()
  endif()
  if(NOT stderr STREQUAL "")
    string(APPEND found ", standard error '${stderr}'")
  endif()
  if(NOT stdout STREQUAL want)
    parting("${want}" "${stdout}" where)
    string(APPEND found ", standard output at ${where}")
  endif()
  if(NOT status STREQUAL want_status OR found)
    list(GET row 0 rest)
    set(problem "row ${first}${rest}: status ${status} (expected ${want_status})${found}"
        PARENT_SCOPE)
  endif()
endfunction()

run_rows("word cut" "${rows}" prepare check)
