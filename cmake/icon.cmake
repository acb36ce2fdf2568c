# Draws the icon of tabulka.exe, one period of a sine curve on a light tile, and
# writes it as a resource script: the images of 16, 32 and 48 pixels (32-bit
# with alpha) and the icon group that names them, as raw resource data, so that
# no binary file is needed in the tree or the build:
#
#   cmake -DOUTPUT=<icon.rc> -P icon.cmake

cmake_minimum_required(VERSION 3.21)

set(sizes 16 32 48)
# The colours as B G R: the tile, its border, the axis and the curve.
set(tile 255 250 245)
set(border 96 80 64)
set(axis 200 190 180)
set(curve 192 101 21)

# The sine of an angle given in hundredths of a degree (0 to 36000), times 1000,
# by Bhaskara's approximation: off by less than 0.002, which no pixel shows.
function(sine hundredths out)
  set(sign 1)
  if(hundredths GREATER 18000)
    math(EXPR hundredths "${hundredths} - 18000")
    set(sign -1)
  endif()
  math(EXPR product "${hundredths} * (18000 - ${hundredths})")
  math(EXPR value "${sign} * 4000 * ${product} / (405000000 - ${product})")
  set(${out} ${value} PARENT_SCOPE)
endfunction()

# The bytes are kept as text, two hex digits each.
set(hex_digits 0 1 2 3 4 5 6 7 8 9 a b c d e f)
set(hex_bytes "")
foreach(high IN LISTS hex_digits)
  foreach(low IN LISTS hex_digits)
    list(APPEND hex_bytes "${high}${low}")
  endforeach()
endforeach()

# Appends to the bytes in hex_var a byte.
macro(append_byte hex_var byte)
  list(GET hex_bytes ${byte} digits)
  string(APPEND ${hex_var} "${digits}")
endmacro()

# Appends to the bytes in hex_var a number of count bytes, least significant first.
macro(append_number hex_var number count)
  set(rest ${number})
  foreach(unused RANGE 1 ${count})
    math(EXPR byte "${rest} & 255")
    math(EXPR rest "${rest} >> 8")
    append_byte(${hex_var} ${byte})
  endforeach()
endmacro()

# Sets out to the bytes of the image of an n-pixel icon: its bitmap header, the
# colours bottom row first, then the transparency mask (all opaque).
function(draw n out)
  # The curve spans the tile inside a margin, n/16 pixels on every side; its
  # thickness is n/14 pixels; all lengths in thousandths of a pixel.
  math(EXPR margin "1000 + ${n} * 1000 / 16")
  math(EXPR width "${n} * 1000 - 2 * ${margin}")
  math(EXPR thickness "${n} * 1000 / 14")
  math(EXPR middle "${n} * 500")
  math(EXPR amplitude "${middle} - ${margin} - ${thickness} / 2")
  math(EXPR last "${n} - 1")

  # Per column, the rows that the curve covers: from the highest to the lowest
  # point of the curve over the column's width, widened by the thickness.
  foreach(x RANGE ${last})
    set(top "")
    set(bottom "")
    foreach(quarter RANGE 4)
      math(EXPR at "${x} * 1000 + ${quarter} * 250 - ${margin}")
      if(at LESS 0 OR at GREATER width)
        continue()
      endif()
      math(EXPR angle "${at} * 36000 / ${width}")
      sine(${angle} s)
      math(EXPR y "${middle} - ${amplitude} * ${s} / 1000")
      if(top STREQUAL "" OR y LESS top)
        set(top ${y})
      endif()
      if(bottom STREQUAL "" OR y GREATER bottom)
        set(bottom ${y})
      endif()
    endforeach()
    if(top STREQUAL "")
      set(top_${x} "")
    else()
      math(EXPR top_${x} "${top} - ${thickness} / 2")
      math(EXPR bottom_${x} "${bottom} + ${thickness} / 2")
    endif()
  endforeach()

  set(bytes "")
  append_number(bytes 40 4)
  append_number(bytes ${n} 4)
  # The height of the colours and of the mask together.
  math(EXPR both "2 * ${n}")
  append_number(bytes ${both} 4)
  append_number(bytes 1 2)
  append_number(bytes 32 2)
  math(EXPR mask_row "(${n} + 31) / 32 * 4")
  math(EXPR image "${n} * ${n} * 4 + ${n} * ${mask_row}")
  append_number(bytes 0 4)
  append_number(bytes ${image} 4)
  foreach(unused RANGE 1 4)
    append_number(bytes 0 4)
  endforeach()

  math(EXPR axis_row "${n} / 2")
  foreach(up RANGE ${last})
    math(EXPR row "${last} - ${up}")
    foreach(x RANGE ${last})
      if(row EQUAL 0 OR row EQUAL last OR x EQUAL 0 OR x EQUAL last)
        set(under ${border})
      elseif(row EQUAL axis_row)
        set(under ${axis})
      else()
        set(under ${tile})
      endif()
      # How much of the pixel the curve covers, in thousandths.
      set(cover 0)
      if(NOT top_${x} STREQUAL "" AND NOT under STREQUAL border)
        math(EXPR from "${row} * 1000")
        math(EXPR to "${from} + 1000")
        if(top_${x} GREATER from)
          set(from ${top_${x}})
        endif()
        if(bottom_${x} LESS to)
          set(to ${bottom_${x}})
        endif()
        if(to GREATER from)
          math(EXPR cover "${to} - ${from}")
        endif()
      endif()
      foreach(channel RANGE 2)
        list(GET under ${channel} below)
        list(GET curve ${channel} above)
        math(EXPR value "(${above} * ${cover} + ${below} * (1000 - ${cover}) + 500) / 1000")
        append_byte(bytes ${value})
      endforeach()
      append_byte(bytes 255)
    endforeach()
  endforeach()
  math(EXPR mask_bytes "${n} * ${mask_row}")
  string(REPEAT "00" ${mask_bytes} mask)
  string(APPEND bytes "${mask}")
  set(${out} "${bytes}" PARENT_SCOPE)
endfunction()

# Appends to the text the bytes as the raw data of a resource of the type (3 an
# icon image, 14 an icon group), in 16-bit words, eight to a line.
function(write_resource text_var id type bytes)
  string(REGEX REPLACE "(..)(..)" "0x\\2\\1, " words "${bytes}")
  # Every run of eight words is indented and ends its line, then the shorter
  # last line is, and the comma after the last word goes.
  string(REPEAT "0x...., " 8 line)
  string(REGEX REPLACE "(${line})" "    \\1\n" words "${words}")
  string(REGEX REPLACE " \n" "\n" words "${words}")
  string(REGEX REPLACE "\n(0x)" "\n    \\1" words "${words}")
  string(REGEX REPLACE ", $" "\n" words "${words}")
  string(REGEX REPLACE ",\n$" "\n" words "${words}")
  set(${text_var} "${${text_var}}${id} ${type}\nBEGIN\n${words}END\n\n" PARENT_SCOPE)
endfunction()

set(text "// The icon of tabulka.exe, written by cmake/icon.cmake.\n\n")
# The icon group: reserved, type 1 (an icon) and the count of images; then for
# each image its width and height, no palette, one plane, 32 bits, its length in
# bytes and the id of its resource.
list(LENGTH sizes count)
set(group 00000100)
append_number(group ${count} 2)
set(id 1)
foreach(n IN LISTS sizes)
  draw(${n} image)
  write_resource(text ${id} 3 "${image}")
  string(LENGTH "${image}" length)
  math(EXPR length "${length} / 2")
  append_byte(group ${n})
  append_byte(group ${n})
  string(APPEND group 0000)
  append_number(group 1 2)
  append_number(group 32 2)
  append_number(group ${length} 4)
  append_number(group ${id} 2)
  math(EXPR id "${id} + 1")
endforeach()
write_resource(text 1 14 "${group}")
file(WRITE "${OUTPUT}" "${text}")
