# Tests of src/i18n.
