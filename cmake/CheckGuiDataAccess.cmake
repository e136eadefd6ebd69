# cmake -DGUI=<src/gui folder> -P CheckGuiDataAccess.cmake
# Windows, pages and dialogs ask the data layer through its typed functions: no file under the
# GUI runs SQL itself (nor includes the query helpers) or loads a plant's image file. Fails naming
# every line that does.
cmake_minimum_required(VERSION 3.20)
if(NOT IS_DIRECTORY "${GUI}")
  message(FATAL_ERROR "no GUI sources at '${GUI}'")
endif()

# Files that may still load an image file, each with its reason.
set(image_allowed
  # the file the installer picked to compare with, opened by its path
  plant/PlantTools.cpp
  # the printed sheet reads the image and the model's default image beside it
  plant/SheetPrinting.cpp
)

file(GLOB_RECURSE files RELATIVE "${GUI}" "${GUI}/*.h" "${GUI}/*.cpp")
list(LENGTH files count)
if(count EQUAL 0)
  message(FATAL_ERROR "no GUI sources found under '${GUI}'")
endif()
set(found "")
foreach(f IN LISTS files)
  # One list item per line: the characters CMake lists treat specially are neutralised first.
  file(READ "${GUI}/${f}" text)
  string(REPLACE ";" "," text "${text}")
  string(REPLACE "[" "(" text "${text}")
  string(REPLACE "]" ")" text "${text}")
  string(REPLACE "\\" "/" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(n 0)
  foreach(line IN LISTS lines)
    math(EXPR n "${n} + 1")
    set(hit "")
    if(line MATCHES "QSqlQuery|db::exec|FieldFromTable|RecordFromTable|FieldInTable|core/data/Sql\\.h")
      set(hit "${CMAKE_MATCH_0}")
    elseif(line MATCHES "loadImage\\(" AND NOT f IN_LIST image_allowed)
      set(hit "loadImage(")
    endif()
    if(hit)
      string(APPEND found "  ${f}:${n}: ${hit}\n")
    endif()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "GUI files reaching the databases or image files directly:\n${found}")
endif()
message(STATUS "${count} GUI files ask the data layer only")
