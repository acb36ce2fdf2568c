# Fails unless the built tabulka.exe carries the resources that Windows reads from
# it, all under the Czech language (0x405): the application manifest (asInvoker,
# Windows 10 and 11, no active code page), an icon of 16, 32 and 48 pixels with
# something drawn on it and of 256 pixels PNG-compressed, and the version
# information, both its fixed part (the numbers that Windows compares) and the
# Czech texts that Explorer shows, the company too:
#
#   cmake -DPROGRAM=<tabulka.exe> -DWINDRES=<windres> -DVERSION=<major.minor.patch>
#         -DCOPYRIGHT=<the licence's copyright line> -DMAINTAINER=<the maintainer's name>
#         -DDEFAULT_MAINTAINER=<the default maintainer's name>
#         -DFILE_DESCRIPTION=<what the program does, as the resource says it>
#         -P windows_resources.cmake
#
# windres lists the resources as a resource script; the texts and the images are
# looked up in the bytes of the program.

cmake_minimum_required(VERSION 3.21)

set(failures "")
macro(fail what)
  string(APPEND failures "\n  ${what}")
endmacro()

execute_process(COMMAND "${WINDRES}" -i "${PROGRAM}" -O rc OUTPUT_VARIABLE script
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${WINDRES} cannot read the resources of ${PROGRAM} (${status})")
endif()
file(READ "${PROGRAM}" exe HEX)

# Every resource under the Czech language, which the version's translation names.
string(REGEX MATCHALL "\nLANGUAGE [0-9]+, [0-9]+" languages "${script}")
list(REMOVE_DUPLICATES languages)
if(NOT languages STREQUAL "\nLANGUAGE 5, 1")
  string(REPLACE "\n" " " languages "${languages}")
  fail("the resources are not all Czech (0x405):${languages}")
endif()
foreach(resource "1 24 /\\* RT_MANIFEST \\*/" "1 14 /\\* RT_GROUP_ICON \\*/" "1 VERSIONINFO")
  if(NOT script MATCHES "\n${resource}\n")
    fail("no resource ${resource}")
  endif()
endforeach()

# The manifest: its lines stand in the program as they are.
file(STRINGS "${PROGRAM}" manifest REGEX "<requestedExecutionLevel|<supportedOS|<activeCodePage")
foreach(line "<requestedExecutionLevel level=\"asInvoker\" uiAccess=\"false\"/>"
             "<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>")
  string(FIND "${manifest}" "${line}" at)
  if(at EQUAL -1)
    fail("the manifest does not say ${line}")
  endif()
endforeach()
if(manifest MATCHES "activeCodePage")
  fail("the manifest sets an active code page, which changes what ANSI means")
endif()

# The icon: a group of three 32-bit images, each an image resource whose bitmap is
# the size that the group gives and is not one colour, and a fourth of 256 pixels.
set(id 1)
foreach(size 16 32 48)
  math(EXPR octal "${size} / 8 * 10 + ${size} % 8")
  if(NOT script MATCHES "\"\\\\0${octal}\\\\0${octal}\\\\000\\\\000\", 1, 32, 0x[0-9a-f]+L, ${id}"
     OR NOT script MATCHES "\n${id} 3 /\\* RT_ICON \\*/\n")
    fail("the icon group has no ${size}-pixel 32-bit image ${id}")
  endif()
  math(EXPR id "${id} + 1")
  # BITMAPINFOHEADER: its size, the width, the height of the colours and the mask,
  # one plane, 32 bits.
  math(EXPR height "2 * ${size}")
  foreach(number size height)
    math(EXPR digits "0x100000000 + ${${number}}" OUTPUT_FORMAT HEXADECIMAL)
    string(REGEX REPLACE "^0x1(..)(..)(..)(..)$" "\\4\\3\\2\\1" ${number}_hex "${digits}")
  endforeach()
  string(FIND "${exe}" "28000000${size_hex}${height_hex}01002000" at)
  if(at EQUAL -1)
    fail("no ${size}-pixel image in the program")
    continue()
  endif()
  math(EXPR pixels_at "${at} + 80")
  math(EXPR pixels_length "${size} * ${size} * 8")
  string(SUBSTRING "${exe}" ${pixels_at} ${pixels_length} pixels)
  string(REGEX MATCHALL "........" colours "${pixels}")
  list(REMOVE_DUPLICATES colours)
  list(LENGTH colours count)
  if(count LESS 3)
    fail("the ${size}-pixel image shows no drawing, only ${count} colours")
  endif()
  message("icon: ${size} pixels, ${count} colours")
endforeach()
# The 256-pixel image that Explorer's large views show, PNG-compressed as Windows'
# own icons hold it (the group gives its size as 0): 8-bit RGBA, and the whole PNG
# is the image resource.
if(NOT script MATCHES "\n${id} 3 /\\* RT_ICON \\*/\n"
   OR NOT script MATCHES "\"\\\\000\\\\000\\\\000\\\\000\", 1, 32, 0x([0-9a-f]+)L, ${id}")
  fail("the icon group has no 256-pixel 32-bit image ${id}")
else()
  math(EXPR png_length "0x${CMAKE_MATCH_1} * 2")
  # The signature, then the header chunk: 256 by 256 pixels, 8 bits, RGBA.
  string(FIND "${exe}" "89504e470d0a1a0a0000000d49484452000001000000010008060000" png_at)
  if(png_at EQUAL -1)
    fail("no 256-pixel PNG image in RGBA in the program")
  else()
    string(SUBSTRING "${exe}" ${png_at} ${png_length} png)
    # The last chunk of a PNG, IEND, with its CRC.
    if(NOT png MATCHES "0000000049454e44ae426082$")
      fail("the 256-pixel image is not one whole PNG of the size that the group gives")
    endif()
    math(EXPR png_length "${png_length} / 2")
    message("icon: 256 pixels, PNG of ${png_length} bytes")
  endif()
endif()

# The hex digits of a 16-bit number, least significant byte first.
function(word_hex number out)
  # 0x1 before the four digits keeps their leading zeros.
  math(EXPR digits "0x10000 + ${number}" OUTPUT_FORMAT HEXADECIMAL)
  string(SUBSTRING "${digits}" 3 2 high)
  string(SUBSTRING "${digits}" 5 2 low)
  set(${out} "${low}${high}" PARENT_SCOPE)
endfunction()

# The hex digits of a text in UTF-16, as resources hold it; the text is UTF-8,
# with letters of up to three bytes.
function(utf16_hex text out)
  string(HEX "${text}" utf8)
  string(REGEX MATCHALL ".." bytes "${utf8}")
  set(hex "")
  set(code 0)
  set(pending 0)
  foreach(byte IN LISTS bytes)
    math(EXPR byte "0x${byte}")
    if(pending GREATER 0)
      math(EXPR code "(${code} << 6) | (${byte} & 0x3f)")
      math(EXPR pending "${pending} - 1")
    elseif(byte GREATER_EQUAL 0xe0)
      math(EXPR code "${byte} & 0x0f")
      set(pending 2)
    elseif(byte GREATER_EQUAL 0xc0)
      math(EXPR code "${byte} & 0x1f")
      set(pending 1)
    else()
      set(code ${byte})
    endif()
    if(pending EQUAL 0)
      word_hex(${code} unit)
      string(APPEND hex "${unit}")
    endif()
  endforeach()
  set(${out} "${hex}" PARENT_SCOPE)
endfunction()

string(REPLACE "." ";" parts "${VERSION}")
list(GET parts 0 major)
list(GET parts 1 minor)
list(GET parts 2 patch)
word_hex(${major} major_hex)
word_hex(${minor} minor_hex)
word_hex(${patch} patch_hex)
# VS_FIXEDFILEINFO: signature, structure version, then the file version and the
# product version, each as (major << 16 | minor) and (patch << 16 | 0).
set(number "${minor_hex}${major_hex}0000${patch_hex}")
set(fixed "bd04effe00000100${number}${number}")
string(FIND "${exe}" "${fixed}" at)
if(at EQUAL -1)
  fail("no fixed version information for ${VERSION}")
endif()

string(REPLACE "Copyright (c)" "Copyright ©" copyright "${COPYRIGHT}")
# The company in Czech: the default maintainers as Czech names them.
set(company "${MAINTAINER}")
if(MAINTAINER STREQUAL DEFAULT_MAINTAINER)
  set(company "Správci programu tabulka")
endif()
foreach(pair "FileVersion|${VERSION}" "ProductVersion|${VERSION}" "ProductName|tabulka"
             "FileDescription|${FILE_DESCRIPTION}"
             "LegalCopyright|${copyright}, licence MIT" "CompanyName|${company}")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 key)
  list(GET pair 1 value)
  utf16_hex("${key}" key_hex)
  utf16_hex("${value}" value_hex)
  # The key and its terminator, maybe padding to four bytes, then the value.
  string(FIND "${exe}" "${key_hex}0000${value_hex}0000" at)
  string(FIND "${exe}" "${key_hex}00000000${value_hex}0000" padded_at)
  if(at EQUAL -1 AND padded_at EQUAL -1)
    fail("the version information does not say ${key} ${value}")
  else()
    message("${key}: ${value}")
  endif()
endforeach()
# The strings' block and the translation: Czech, code page 1250.
utf16_hex("040504E2" block_hex)
utf16_hex("Translation" translation_hex)
string(FIND "${exe}" "${block_hex}0000" block_at)
string(FIND "${exe}" "${translation_hex}00000504e204" translation_at)
string(FIND "${exe}" "${translation_hex}000000000504e204" padded_at)
if(block_at EQUAL -1 OR (translation_at EQUAL -1 AND padded_at EQUAL -1))
  fail("the version information is not for Czech in code page 1250")
endif()

if(failures)
  message(FATAL_ERROR "${PROGRAM}:${failures}")
endif()
