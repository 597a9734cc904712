/*
** Compile-time checks of the host's record layouts.
**
** The host fixes the offset of every member of every record it hands a
** plug-in, and the size of every record.  Each record's header checks its
** members and its size against the host's published x64 figures right
** below the declaration, so that a member put in the wrong place fails the
** build instead of reading the wrong slot in Layout.  The host is 64-bit
** only; the x86-64 Linux build lays these types out as Windows x64 does
** (no `long` appears in them), so both builds check the same numbers.
*/
#ifndef TARVELO_HOST_LAYOUT_CHECK_H
#define TARVELO_HOST_LAYOUT_CHECK_H

#include <stddef.h>

#ifdef __cplusplus
#define HOST_STATIC_ASSERT(condition, text) static_assert(condition, text)
#else
#define HOST_STATIC_ASSERT(condition, text) _Static_assert(condition, text)
#endif

/* Record type, member (a nested member with a dot), x64 offset in bytes. */
#define HOST_OFFSET(type, member, offset) \
  HOST_STATIC_ASSERT(offsetof(type, member) == (offset), #type "." #member " must lie at offset " #offset)

/* Record type, x64 size in bytes. */
#define HOST_SIZE(type, size) HOST_STATIC_ASSERT(sizeof(type) == (size), #type " must be " #size " bytes")

/* The size of an older version of a record that ends with `last`: up to
** the end of that member, rounded up to the record's 8-byte alignment. */
#define HOST_VERSION_SIZE(type, last, size)                                                            \
  HOST_STATIC_ASSERT(((offsetof(type, last) + sizeof(((type *)0)->last) + 7) / 8 * 8) == (size),      \
                     "the version of " #type " that ends with " #last " must be " #size " bytes")

#endif
