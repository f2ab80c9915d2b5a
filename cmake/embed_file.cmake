# cmake -DINPUT=file -DOUTPUT=file.inc -P embed_file.cmake
# Writes the bytes of INPUT as the body of a C++ array initialiser, so the
# program carries its images without any toolkit's resource compiler.
file(READ "${INPUT}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
file(WRITE "${OUTPUT}" "${bytes}\n")
