# The programs' icons drawn as PNG at fixed sizes from their SVG, by korvath_icon_png (built in
# desktop/). Used for the theme icons that are installed and for the icons built into each
# program: a PNG needs no image plugin to be read, an SVG loads Qt's SVG engine at start.
set(KORVATH_ICON_SIZES 16 24 32 48 64 128 256)
# The sizes a window icon takes (korvath::ProgramIcon reads these).
set(KORVATH_BUILT_IN_ICON_SIZES 16 24 32 48 64 128)

# korvath_draw_icon(<id> <size> <png>): a rule that draws desktop/<id>.svg at <size> pixels.
function(korvath_draw_icon id size png)
  get_filename_component(folder ${png} DIRECTORY)
  add_custom_command(
    OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:korvath_icon_png> ${PROJECT_SOURCE_DIR}/desktop/${id}.svg ${size} ${png}
    DEPENDS korvath_icon_png ${PROJECT_SOURCE_DIR}/desktop/${id}.svg
    COMMENT "Drawing ${id} at ${size} pixels")
endfunction()

# korvath_add_icon_resource(<target> <id>): the icon's PNGs in <target>'s resources, as
# :/icons/<size>/<id>.png (read by korvath::ProgramIcon).
function(korvath_add_icon_resource target id)
  set(pngs)
  foreach(size IN LISTS KORVATH_BUILT_IN_ICON_SIZES)
    set(png ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}/${id}.png)
    korvath_draw_icon(${id} ${size} ${png})
    list(APPEND pngs ${png})
  endforeach()
  qt_add_resources(${target} "${target}_icons" PREFIX "/icons" BASE ${CMAKE_CURRENT_BINARY_DIR}/icons
                   FILES ${pngs})
endfunction()
