// Builds the test files' precompiled headers; it holds no code.
