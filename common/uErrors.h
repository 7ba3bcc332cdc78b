#pragma once

#include <QString>

#include <stdexcept>

/// A failure with a Turkish message for the user. what() is that message in UTF-8.
class EError : public std::runtime_error {
public:
    explicit EError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

/// Invalid input, or a layout that cannot exist.
class EArgumentError : public EError {
public:
    using EError::EError;
};

/// A missing record or a wrong state.
class EInvalidOperation : public EError {
public:
    using EError::EError;
};

/// A file that cannot be read or written.
class EFileError : public EError {
public:
    using EError::EError;
};

/// What to tell the user about any exception, running out of memory included.
QString ErrorMessage(const std::exception& error);
