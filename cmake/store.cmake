# Save files, settings store and their tools (issue 3): the tollivex-save tool, the .NET interop peer and tests,
# the fuzz targets of the MS-NRBF reader.
