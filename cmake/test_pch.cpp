// Holds the precompiled headers of the test framework that every test
// executable reuses (see mora_library).
