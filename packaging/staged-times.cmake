# Run by cpack once it has installed what it packs into its staging folder,
# before it makes a package of it: every file there takes the time of the
# release (SOURCE_DATE_EPOCH, see cpack-per-generator.cmake), so that no
# package records when the build ran.  The tar and ar writers set that time
# themselves; rpmbuild only lowers later times to it.
execute_process(COMMAND find ${CPACK_TEMPORARY_INSTALL_DIRECTORY} -exec touch --no-dereference
    --date=@$ENV{SOURCE_DATE_EPOCH} {} + COMMAND_ERROR_IS_FATAL ANY)
