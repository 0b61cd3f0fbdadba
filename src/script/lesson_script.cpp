// filled in by the script reader
