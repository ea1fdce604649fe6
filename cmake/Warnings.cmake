# Every target of the project compiles with warnings as errors.
add_compile_options(-Wall -Wextra -Werror)
# The project root is the include root: #include "platform/win/DosPath.h".
include_directories(${PROJECT_SOURCE_DIR})
