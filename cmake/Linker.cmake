# lld links the sanitized test programs and the libraries several times faster than the default
# linker; it is used when installed (scripts/deps.sh installs it), else the default one is.
option(QUOR_LLD "Link with lld when it is installed" ON)
if(QUOR_LLD)
    include(CheckLinkerFlag)
    check_linker_flag(CXX -fuse-ld=lld QUOR_HAVE_LLD)
    if(QUOR_HAVE_LLD)
        add_link_options(-fuse-ld=lld)
    endif()
endif()
