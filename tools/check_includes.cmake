cmake_minimum_required(VERSION 3.25)
# Run at build time for one folder's library: every #include "<folder>/..." in the folder's
# sources must name the folder itself or a folder its CMakeLists.txt lets it use.
#   cmake -DFOLDER=store -DALLOWED="platform;resources" -DFOLDERS="<every folder>"
#         -DSOURCE_DIR=<the folder> -DSTAMP=<file written when all is well> -P check_includes.cmake
file(GLOB_RECURSE files "${SOURCE_DIR}/*.cpp" "${SOURCE_DIR}/*.h")
set(wrong "")
foreach(file IN LISTS files)
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z_]+/")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([a-z_]+)/.*$" "\\1" used "${line}")
        if(used STREQUAL FOLDER OR NOT used IN_LIST FOLDERS OR used IN_LIST ALLOWED)
            continue()
        endif()
        file(RELATIVE_PATH shown "${SOURCE_DIR}/.." "${file}")
        string(STRIP "${line}" line)
        string(APPEND wrong "\n  ${shown}: ${line}")
    endforeach()
endforeach()
if(wrong)
    list(JOIN ALLOWED " " allowed)
    message(FATAL_ERROR
        "${FOLDER}/ may include only from itself and: ${allowed}.${wrong}\n"
        "Folders depend one way (the order is TILLORA_FOLDERS in the top CMakeLists.txt). A folder "
        "below ${FOLDER} can be added to USES in ${FOLDER}/CMakeLists.txt; a folder above it cannot: "
        "declare a callback or interface in ${FOLDER}/ that the higher folder gives, or move the "
        "shared piece down to the folder that owns its data.")
endif()
file(WRITE "${STAMP}" "")
