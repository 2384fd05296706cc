# cmake -DINPUT=<file> -DOUTPUT=<cpp> -DSYMBOL=<name> -P Embed.cmake
# Writes a source file that holds INPUT's bytes as `extern const std::string_view SYMBOL`.
file(READ "${INPUT}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
file(WRITE "${OUTPUT}.tmp"
     "// Generated from ${INPUT}; do not edit.\n#include <string_view>\n"
     "namespace orvane {\nnamespace {\nconstexpr char kBytes[] = {${bytes} 0};\n}\n"
     "extern const std::string_view ${SYMBOL};\n"
     "const std::string_view ${SYMBOL}(kBytes, sizeof kBytes - 1);\n}\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
