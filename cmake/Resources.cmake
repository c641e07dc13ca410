# Stages the resources in the build folder, laid out as they are once installed: ../share/ampello from the program.

set(AMPELLO_RESOURCE_DIR ${PROJECT_BINARY_DIR}/share/ampello)
set(staged)

function(stage source name)
    set(output ${AMPELLO_RESOURCE_DIR}/${name})
    add_custom_command(OUTPUT ${output} COMMAND ${CMAKE_COMMAND} -E copy ${source} ${output} DEPENDS ${source}
                       COMMENT "Staging ${name}")
    set(staged ${staged} ${output} PARENT_SCOPE)
endfunction()

find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(densities hdpi xhdpi xxhdpi xxxhdpi)
set(zooms 1 1.5 2.25 3)
file(GLOB pictures CONFIGURE_DEPENDS resources/pictures/*.svg)
foreach(picture IN LISTS pictures)
    cmake_path(GET picture STEM name)
    set(outputs)
    set(commands)
    foreach(density zoom IN ZIP_LISTS densities zooms)
        set(output ${AMPELLO_RESOURCE_DIR}/${density}/${name}.png)
        list(APPEND outputs ${output})
        list(APPEND commands COMMAND ${RSVG_CONVERT} --zoom ${zoom} --output ${output} ${picture})
    endforeach()
    add_custom_command(OUTPUT ${outputs} ${commands} DEPENDS ${picture} COMMENT "Rendering ${name}.png")
    list(APPEND staged ${outputs})
endforeach()

set(icon ${PROJECT_SOURCE_DIR}/resources/icon/ampello.svg)
set(output ${AMPELLO_RESOURCE_DIR}/icon/ampello.png)
add_custom_command(OUTPUT ${output} COMMAND ${RSVG_CONVERT} --width 128 --output ${output} ${icon} DEPENDS ${icon}
                   COMMENT "Rendering the icon")
list(APPEND staged ${output})

foreach(weight Regular Medium)
    find_file(FONT_${weight} Mplus1-${weight}.otf PATHS /usr/share/fonts/opentype/mplus REQUIRED)
    string(TOLOWER ${weight} suffix)
    stage(${FONT_${weight}} fonts/mplus-1c-${suffix}.ttf)
endforeach()

file(GLOB files CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/resources resources/localize/* resources/Sound/*)
foreach(name IN LISTS files)
    stage(${PROJECT_SOURCE_DIR}/resources/${name} ${name})
endforeach()

add_custom_target(ampello_resources ALL DEPENDS ${staged})
