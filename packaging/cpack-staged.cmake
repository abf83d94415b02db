# Run by cpack once it has installed what it packs into its staging folder,
# before it makes a package of it: every file there takes the time of the
# release (SOURCE_DATE_EPOCH, see cpack-per-generator.cmake), so that no
# package records when the build ran, and the modes a package gives are
# the same under any umask (folders and programs 0755, the rest 0644).
execute_process(COMMAND find ${CPACK_TEMPORARY_INSTALL_DIRECTORY} -exec touch --no-dereference
    --date=@$ENV{SOURCE_DATE_EPOCH} {} + COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND chmod -R u+rwX,go+rX,go-w ${CPACK_TEMPORARY_INSTALL_DIRECTORY} COMMAND_ERROR_IS_FATAL ANY)
