# The libraries that read the database call SQLite and the C and C++ runtimes through their GOT
# entries instead of PLT stubs: a statement a material reads makes hundreds of such calls, and each
# stub is one more jump the processor may mispredict and one more instruction-cache line. The
# symbols they call are then bound when the program starts, not at their first call. Their own
# functions are not replaced by another library's at run time (they link with
# -Bsymbolic-functions), so the compiler may inline them within the library as well.
function(gk_direct_calls target)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE -fno-plt -fno-semantic-interposition)
    endif()
endfunction()
