#pragma once
// Number text as the data files and the receiver write it. Every reader in the
// program goes through these, so they are exact (correctly rounded) and fast.

// atof restricted to plain decimals: leading white space, optional sign, digits,
// optional '.' and digits, optional exponent (e/E, optional sign, at least one
// digit). No hex, inf or nan; text without digits reads as 0.0. Anything after
// the number is ignored. Out-of-range numbers become +-inf or +-0 as with strtod.
double read_decimal(const char* text);

// atoi: leading white space, optional sign, digits; saturates at LONG_MIN and
// LONG_MAX instead of overflowing.
long read_leading_integer(const char* text);
