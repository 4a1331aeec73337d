# libmdb, pinned to the one version whose insides the reader relies on. The files of
# src/data/jet/libmdb read fields of libmdb's handles that are not its API (cur_value_start,
# pg_buf, mdb_find_row's offsets, the swapped scale and precision of NUMERIC), and their
# comments describe 1.0.0's faults and how each is kept from the program. Another version
# may lay those fields out otherwise or mend a fault that a check works around, and the
# reader would then misread files silently rather than fail: so it is refused here, and a
# newer libmdb is adopted by reading those files against it and moving this pin.
set(ORVANTA_LIBMDB_VERSION 1.0.0)

pkg_check_modules(LIBMDB REQUIRED IMPORTED_TARGET libmdb)
if(NOT LIBMDB_VERSION VERSION_EQUAL ORVANTA_LIBMDB_VERSION)
    message(FATAL_ERROR
        "Orvanta reads libmdb ${ORVANTA_LIBMDB_VERSION}'s internal fields and works around its "
        "known faults, but pkg-config found libmdb ${LIBMDB_VERSION} "
        "(${LIBMDB_INCLUDEDIR}). Install libmdb ${ORVANTA_LIBMDB_VERSION} (Debian 12's "
        "mdbtools-dev), or check src/data/jet/libmdb against ${LIBMDB_VERSION} and change "
        "ORVANTA_LIBMDB_VERSION in cmake/OrvantaLibMdb.cmake.")
endif()
