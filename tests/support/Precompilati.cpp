// Builds the test files' precompiled headers; the executable itself is never run.
