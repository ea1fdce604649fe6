set(QUILLON_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
add_compile_options(${QUILLON_SANITIZER_FLAGS})
add_link_options(${QUILLON_SANITIZER_FLAGS})
