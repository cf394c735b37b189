"""What the tree's checks count as product code: every file but the tests
(*_test.cpp), their support (testing/, testdata/) and the fuzz targets."""

TEST_FOLDERS = frozenset({"testing", "testdata", "fuzz"})


def is_product(relative):
    """Whether `relative`, a path inside the tree, is product code."""
    return not relative.name.endswith("_test.cpp") and not TEST_FOLDERS & set(relative.parts)
