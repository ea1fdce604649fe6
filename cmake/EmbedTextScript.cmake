file(READ "${SOURCE}" text)
file(WRITE "${OUTPUT}" "extern const char ${SYMBOL}[];\nconst char ${SYMBOL}[] = R\"quillon_text(${text})quillon_text\";\n")
